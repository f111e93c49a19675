# What a picture of pairlist_picture shows, read back from its SVG: one
# line per cell (or bin) of the matrix, from 1, and per bar of the weight
# strips, in a fixed order:
#   ink ROW COLUMN LEVEL     a cell with ink of level 1 .. 8
#   tint ROW COLUMN          a cell under the diagonal's tint
#   bar ROW K HEIGHT         weight row 1 or 2, bin K, the bar's height
#   perl picture_cells.pl SIDE < PICTURE.svg      (SIDE: cells per axis)
use strict;
use warnings;

my $side = shift @ARGV or die "usage: picture_cells.pl SIDE < PICTURE.svg\n";
my $svg = do { local $/; <STDIN> };
my @ink = ("#9ab8e0", "#6f96cc", "#4a78b8", "#2f5e9f", "#1f4885", "#15366a", "#0c2550", "#051634");
my %level_of = map { $ink[$_] => $_ + 1 } 0 .. $#ink;

# The frame: a grey square one pixel round the matrix.
my ($fx, $fy, $fw, $fh) = $svg =~ /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#808080"\/>/
    or die "no frame\n";
die "the frame is not square\n" if $fw != $fh;
my ($x0, $y0, $span) = ($fx + 1, $fy + 1, $fw - 2);
die "the matrix of $span pixels is not $side cells\n" if $span % $side;
my $cell = $span / $side;

sub boxes {  # the path data: [x, y, width, height] of each box
    my ($d) = @_;
    my @boxes;
    while ($d =~ /\GM(\d+) (\d+)h(\d+)v(\d+)h-(\d+)z/gc) {
        die "a box that does not close: $&\n" if $3 != $5;
        push @boxes, [$1, $2, $3, $4];
    }
    die "path data not read: " . substr($d, pos($d) // 0, 40) . "\n" if (pos($d) // 0) != length $d;
    return @boxes;
}

sub cells {  # KIND, SUFFIX, boxes: a line per cell each box covers
    my ($kind, $suffix, @boxes) = @_;
    my @lines;
    for my $b (@boxes) {
        my ($x, $y, $w, $h) = @$b;
        die "$kind: a box off the cells\n"
            if ($x - $x0) % $cell || ($y - $y0) % $cell || $w % $cell || $h != $cell || $x < $x0 || $y < $y0
            || $x + $w > $x0 + $span || $y + $h > $y0 + $span;
        my $row = ($y - $y0) / $cell + 1;
        for my $c (1 .. $w / $cell) {
            push @lines, "$kind $row " . (($x - $x0) / $cell + $c) . $suffix;
        }
    }
    return @lines;
}

my (@ink_lines, @tint_lines, @bar_lines, @strips);
while ($svg =~ /<path fill="(#[0-9a-f]{6})" d="([^"]*)"\/>/g) {
    my ($fill, $d) = ($1, $2);
    if (exists $level_of{$fill}) {
        push @ink_lines, cells("ink", " $level_of{$fill}", boxes($d));
    } elsif ($fill eq '#f5deb3') {
        push @tint_lines, cells("tint", "", boxes($d));
    } elsif ($fill eq '#6b8e23') {
        push @strips, [boxes($d)];
    } else {
        die "a path of an unknown colour $fill\n";
    }
}
# The strips' grey grounds, in order: each bar stands on its ground's
# bottom, within its width.
my @grounds;
while ($svg =~ /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#eeeeee"\/>/g) {
    push @grounds, [$1, $2, $3, $4];
}
die "not two strips\n" if @strips != 2 || @grounds != 2;
for my $r (0, 1) {
    my ($gx, $gy, $gw, $gh) = @{$grounds[$r]};
    die "strip " . ($r + 1) . " is not under the matrix\n" if $gx != $x0 || $gw != $span;
    my $k = 0;
    for my $b (@{$strips[$r]}) {
        my ($x, $y, $w, $h) = @$b;
        die "strip " . ($r + 1) . ": a bar off its place\n"
            if $x != $x0 + $k * $cell || $w % $cell || $y + $h != $gy + $gh || $h < 1 || $h > $gh;
        for (1 .. $w / $cell) {
            $k++;
            push @bar_lines, "bar " . ($r + 1) . " $k $h";
        }
    }
    die "strip " . ($r + 1) . ": $k bars for $side bins\n" if $k != $side;
}

sub by_place {
    my @a = split ' ', $a;
    my @b = split ' ', $b;
    return $a[1] <=> $b[1] || $a[2] <=> $b[2];
}
print "$_\n" for sort by_place @ink_lines;
print "$_\n" for sort by_place @tint_lines;
print "$_\n" for @bar_lines;
