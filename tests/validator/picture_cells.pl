# What a picture of pairlist_picture shows, read back from its SVG: one
# line per cell (or bin) of the matrix, from 1, and per bar of the weight
# strips, in a fixed order:
#   ink ROW COLUMN LEVEL     a cell with the blue ink of level 1 .. 8
#   self ROW ROW LEVEL       a diagonal cell with the red ink of a pair (i, i)
#   bar ROW K HIGH LOW       weight row 1 or 2, bin K: the bar's height, and
#                            that of its dark part, up to the least weight
#   degree LEAST GREATEST COUNT   a bar of the degrees' distribution: COUNT
#                            indices of a degree from LEAST to GREATEST
#   weight LEAST GREATEST COUNT   and of the pair weights': COUNT pairs
# (each from its bar's title; a greater count never a lower bar, each bar
# on its strip's ground).
# A path of any other colour, a red cell off the diagonal, or a filled
# rectangle on the matrix other than its white ground is an error: no cell
# is coloured but by its pairs.
#   perl picture_cells.pl SIDE < PICTURE.svg      (SIDE: cells per axis)
use strict;
use warnings;

my $side = shift @ARGV or die "usage: picture_cells.pl SIDE < PICTURE.svg\n";
my $svg = do { local $/; <STDIN> };
my @ink = ("#91ebfa", "#54bbd5", "#249fc4", "#0084b3", "#0069a1", "#004f8d", "#003678", "#001f64");
my @self_ink = ("#ffb4d8", "#f28cb0", "#e86e91", "#df5272", "#d63654", "#ca0e35", "#be0015", "#960000");
my %level_of = map { $ink[$_] => $_ + 1 } 0 .. $#ink;
my %self_level_of = map { $self_ink[$_] => $_ + 1 } 0 .. $#self_ink;

# The frame: a grey square one pixel round the matrix.
my ($fx, $fy, $fw, $fh) = $svg =~ /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#808080"\/>/
    or die "no frame\n";
die "the frame is not square\n" if $fw != $fh;
my ($x0, $y0, $span) = ($fx + 1, $fy + 1, $fw - 2);
die "the matrix of $span pixels is not $side cells\n" if $span % $side;
my $cell = $span / $side;
# Nothing filled on the matrix but its white ground.
while ($svg =~ /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="(#[0-9a-f]{6})"\/>/g) {
    my ($x, $y, $w, $h, $fill) = ($1, $2, $3, $4, $5);
    next if $x + $w <= $x0 || $x >= $x0 + $span || $y + $h <= $y0 || $y >= $y0 + $span;  # off it
    next if $x <= $fx && $y <= $fy && $x + $w >= $fx + $fw && $y + $h >= $fy + $fh;      # under it all
    next if $fill eq '#ffffff' && $x == $x0 && $y == $y0 && $w == $span && $h == $span;
    die "a rectangle of $fill on the matrix\n";
}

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

my (@ink_lines, @self_lines, @bar_lines, @strips, @ranges);
while ($svg =~ /<path fill="(#[0-9a-f]{6})" d="([^"]*)"\/>/g) {
    my ($fill, $d) = ($1, $2);
    if (exists $level_of{$fill}) {
        push @ink_lines, cells("ink", " $level_of{$fill}", boxes($d));
    } elsif (exists $self_level_of{$fill}) {
        my @lines = cells("self", " $self_level_of{$fill}", boxes($d));
        /^self (\d+) (\d+) / && $1 == $2 or die "a red cell off the diagonal: $_\n" for @lines;
        push @self_lines, @lines;
    } elsif ($fill eq '#6b8e23') {
        push @strips, [boxes($d)];
    } elsif ($fill eq '#bcd48c') {
        push @ranges, boxes($d);
    } else {
        die "a path of an unknown colour $fill\n";
    }
}
my %place;  # "ROW COLUMN": no cell twice
$place{join ' ', (split ' ')[1, 2]}++ and die "a cell coloured twice: $_\n" for @ink_lines, @self_lines;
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
    my @low;  # the dark part's height, bin by bin
    for my $b (@{$strips[$r]}) {
        my ($x, $y, $w, $h) = @$b;
        die "strip " . ($r + 1) . ": a bar off its place\n"
            if $x != $x0 + $k * $cell || $w % $cell || $y + $h != $gy + $gh || $h < 1 || $h > $gh;
        for (1 .. $w / $cell) {
            $k++;
            $low[$k] = $h;
        }
    }
    die "strip " . ($r + 1) . ": $k bars for $side bins\n" if $k != $side;
    # The light parts on this strip: each on the dark part of its bins.
    my @high = @low;
    for my $b (grep { $_->[1] >= $gy && $_->[1] < $gy + $gh } @ranges) {
        my ($x, $y, $w, $h) = @$b;
        die "strip " . ($r + 1) . ": a light part off the bins\n"
            if ($x - $x0) % $cell || $w % $cell || $x < $x0 || $x + $w > $x0 + $span || $h < 1;
        for my $c (1 .. $w / $cell) {
            my $bin = ($x - $x0) / $cell + $c;
            die "strip " . ($r + 1) . ", bin $bin: a light part not on its dark part\n"
                if $high[$bin] != $low[$bin] || $y + $h != $gy + $gh - $low[$bin];
            $high[$bin] += $h;
        }
    }
    push @bar_lines, "bar " . ($r + 1) . " $_ $high[$_] $low[$_]" for 1 .. $side;
}
my $on_strips = grep { my $y = $_->[1]; grep { $y >= $_->[1] && $y < $_->[1] + $_->[3] } @grounds } @ranges;
die "a light part off the strips\n" if $on_strips != @ranges;

sub by_place {
    my @a = split ' ', $a;
    my @b = split ' ', $b;
    return $a[1] <=> $b[1] || $a[2] <=> $b[2];
}
print "$_\n" for sort by_place @ink_lines;
print "$_\n" for sort by_place @self_lines;
print "$_\n" for @bar_lines;

# The distributions: each bar a rectangle titled by its values and count,
# standing on the ground of its strip, in the strip's order.
my @distribution_grounds;
while ($svg =~ /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#f0eef4"\/>/g) {
    push @distribution_grounds, [$1, $2, $3, $4];
}
for my $kind (['degree', '#6a4c93', 'index', 'indices'], ['weight', '#a0522d', 'pair', 'pairs']) {
    my ($what, $fill, $one, $many) = @$kind;
    my @bars;
    while ($svg =~ /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="$fill"><title>$what (\d+)(?: to (\d+))?: (\d+) (\w+)<\/title><\/rect>/g) {
        my ($x, $y, $w, $h, $least, $greatest, $count, $unit) = ($1, $2, $3, $4, $5, $6 // $5, $7, $8);
        die "$what $least: $count $unit\n" if $unit ne ($count == 1 ? $one : $many) || $count < 1;
        my @on = grep { $x >= $_->[0] && $x + $w <= $_->[0] + $_->[2] && $y + $h == $_->[1] + $_->[3] } @distribution_grounds;
        die "$what $least: a bar off its ground\n" if @on != 1 || $h < 1 || $h > $on[0][3];
        push @bars, [$least, $greatest, $count, $h];
    }
    for my $a (@bars) {
        for my $b (@bars) { die "$what: a greater count, a lower bar\n" if $a->[2] > $b->[2] && $a->[3] < $b->[3] }
    }
    print "$what $_->[0] $_->[1] $_->[2]\n" for @bars;
}
