// The values of a list drawn by its law.  Distinct values are drawn until
// each is new, so every ordered list is as likely as any other: the
// values drawn already are marked in a bit a value of the range where
// that is at most 6 bytes a value of the list, else kept in an open
// table of 6 bytes a value.  Where more than half of the range is wanted,
// the values left out are drawn instead (a draw then hits a marked value
// at most half the time), those kept listed and shuffled.  A sorted list
// is drawn whole beforehand and sorted in place, by its bytes from the
// highest (a radix sort without a second list: 4 bytes a value).
#include "kit/draw/values.h"

namespace kit {

namespace {

constexpr std::uint32_t free_slot = 0xFFFFFFFF;  // above every value, each below 2^31
constexpr std::uint32_t hash_multiplier = 0x9E3779B1;

std::uint64_t bits_words(std::uint32_t width) { return (std::uint64_t(width) + 63) / 64; }

std::uint32_t table_slots(std::uint64_t count) { return std::uint32_t(count + count / 2 + 1); }

// More than half of the range: the values left out are drawn.
bool left_out_drawn(const ValueLaw& law, std::uint64_t count) { return 2 * count > law.width; }

// Marked in a bit a value, where the bits take at most 6 bytes a value
// (and always for the values left out: the range is then less than 2
// values a value kept).
bool marked_in_bits(const ValueLaw& law, std::uint64_t count) {
    return bits_words(law.width) * 8 <= 6 * count || left_out_drawn(law, count);
}

bool listed(const ValueLaw& law, std::uint64_t count) {
    return law.order != ValueOrder::random || (law.distinct && left_out_drawn(law, count));
}

std::uint32_t draw_one(SeededRandom& random, const ValueLaw& law) {
    return law.skew != 0 ? skewed_below(random, law.width, law.skew) : below_unsigned(random, law.width);
}

// k steps of the source, s to times * s + plus.
struct Steps {
    std::uint32_t times;
    std::uint32_t plus;
};

Steps then(Steps first, Steps second) {
    return {second.times * first.times, second.times * first.plus + second.plus};
}

constexpr unsigned lanes = 8;

void reverse(std::uint32_t* values, std::uint64_t count) {
    for (std::uint64_t a = 0, b = count; a + 1 < b; a++, b--) {
        const std::uint32_t v = values[a];
        values[a] = values[b - 1];
        values[b - 1] = v;
    }
}

// The values whose bit is set (or clear, where clear) in ascending order.
void list_bits(const std::uint64_t* bits, std::uint32_t width, bool clear, std::uint32_t* values) {
    std::uint64_t at = 0;
    for (std::uint64_t w = 0; w < bits_words(width); w++) {
        std::uint64_t word = clear ? ~bits[w] : bits[w];
        if (64 * (w + 1) > width) word &= (std::uint64_t(1) << (width - 64 * w)) - 1;  // past the range
        for (; word != 0; word &= word - 1) values[at++] = std::uint32_t(64 * w + __builtin_ctzll(word));
    }
}

// Marks a value not marked yet, drawn until one is.
std::uint32_t mark_fresh(SeededRandom& random, std::uint64_t* bits, std::uint32_t width) {
    for (;;) {
        const std::uint32_t v = below_unsigned(random, width);
        const std::uint64_t bit = std::uint64_t(1) << (v & 63);
        if ((bits[v >> 6] & bit) == 0) {
            bits[v >> 6] |= bit;
            return v;
        }
    }
}

std::uint32_t slot_of(std::uint32_t v, std::uint32_t slots) {
    return std::uint32_t((std::uint64_t(v * hash_multiplier) * slots) >> 32);
}

// The slots from the place a value's hash names on, until its own or a
// free one: true where it was there already, else it is put there.
bool seen_in_table(std::uint32_t* table, std::uint32_t slots, std::uint32_t v) {
    std::uint32_t slot = slot_of(v, slots);
    for (;;) {
        if (table[slot] == v) return true;
        if (table[slot] == free_slot) {
            table[slot] = v;
            return false;
        }
        slot = slot + 1 == slots ? 0 : slot + 1;
    }
}

void sort_from(std::uint32_t* values, std::uint64_t count, int shift) {
    if (count <= 24) {
        for (std::uint64_t k = 1; k < count; k++) {
            const std::uint32_t v = values[k];
            std::uint64_t at = k;
            for (; at > 0 && values[at - 1] > v; at--) values[at] = values[at - 1];
            values[at] = v;
        }
        return;
    }
    std::uint64_t size[256] = {};
    for (std::uint64_t k = 0; k < count; k++) size[(values[k] >> shift) & 255]++;
    std::uint64_t head[256], end[256];
    std::uint64_t at = 0;
    for (int b = 0; b < 256; b++) head[b] = at, at += size[b], end[b] = at;
    // Each value swapped into its byte's part, part by part.
    for (int b = 0; b < 256; b++) {
        while (head[b] < end[b]) {
            std::uint32_t v = values[head[b]];
            int d = int((v >> shift) & 255);
            while (d != b) {
                const std::uint32_t other = values[head[d]];
                values[head[d]++] = v;
                v = other;
                d = int((v >> shift) & 255);
            }
            values[head[b]++] = v;
        }
    }
    if (shift == 0) return;
    // The next byte down (where fewer than 8 bits are left, overlapping
    // this one's, the same within a part).
    for (int b = 0; b < 256; b++)
        if (size[b] > 1) sort_from(values + (end[b] - size[b]), size[b], shift > 8 ? shift - 8 : 0);
}

// A part of up to this many values is sorted through a list beside it,
// by the low bits 10 at a time from the lowest; a larger one (a skewed
// law's) in place.
constexpr std::uint64_t most_beside = 1 << 16;
std::uint32_t beside[most_beside];

void sort_low_bits(std::uint32_t* values, std::uint64_t count, int low_bits) {
    if (count > most_beside) {
        sort_from(values, count, low_bits > 8 ? low_bits - 8 : 0);
        return;
    }
    std::uint32_t* from = values;
    std::uint32_t* to = beside;
    // The counts of every digit, in one read.
    const int passes = (low_bits + 9) / 10;
    std::uint32_t at[4][1025] = {};
    for (std::uint64_t k = 0; k < count; k++)
        for (int pass = 0; pass < passes; pass++) at[pass][((from[k] >> (10 * pass)) & 1023) + 1]++;
    for (int pass = 0; pass < passes; pass++) {
        const int shift = 10 * pass;
        std::uint32_t* const place = at[pass];
        for (int d = 0; d < 1024; d++) place[d + 1] += place[d];
        for (std::uint64_t k = 0; k < count; k++) to[place[(from[k] >> shift) & 1023]++] = from[k];
        std::uint32_t* const was = from;
        from = to;
        to = was;
    }
    if (from != values)
        for (std::uint64_t k = 0; k < count; k++) values[k] = from[k];
}

// count values of the law, sorted: drawn once for the counts of each
// part of the range (by the top bits, 2^11 parts at most), then drawn
// again from the same state into their parts, each part then sorted in
// the cache.  The values, and the source after, are those of the plain
// draws; each with the bits of flip turned (all ones below the top of the
// range: descending, with no pass to reverse them).
void draw_sorted(SeededRandom& random, const ValueLaw& law, std::uint64_t count, std::uint32_t* values,
                 std::uint32_t flip) {
    int bits = 0;
    while (bits < 32 && ((law.width - 1) >> bits) != 0) bits++;
    const int part_bits = bits < 11 ? bits : 11;
    const int low_bits = bits - part_bits;
    std::uint64_t start[(1 << 11) + 1] = {};
    const SeededRandom from = random;
    std::uint32_t block[64];
    for (std::uint64_t k = 0; k < count; k += 64) {
        const unsigned size = unsigned(count - k < 64 ? count - k : 64);
        draw_block(random, law.width, law.skew, block, nullptr, size);
        for (unsigned b = 0; b < size; b++) start[((block[b] ^ flip) >> low_bits) + 1]++;
    }
    for (int p = 0; p < (1 << part_bits); p++) start[p + 1] += start[p];
    std::uint64_t at[1 << 11];
    for (int p = 0; p < (1 << part_bits); p++) at[p] = start[p];
    random = from;
    for (std::uint64_t k = 0; k < count; k += 64) {
        const unsigned size = unsigned(count - k < 64 ? count - k : 64);
        draw_block(random, law.width, law.skew, block, nullptr, size);
        for (unsigned b = 0; b < size; b++) {
            const std::uint32_t v = block[b] ^ flip;
            values[at[v >> low_bits]++] = v;
        }
    }
    if (low_bits == 0) return;  // a part is one value
    for (int p = 0; p < (1 << part_bits); p++)
        if (start[p + 1] - start[p] > 1) sort_low_bits(values + start[p], start[p + 1] - start[p], low_bits);
}

}  // namespace

void draw_block(SeededRandom& random, std::uint32_t width, int skew, std::uint32_t* values,
                std::uint32_t* state_after, unsigned count) {
    const unsigned draws = unsigned(skew < 0 ? -skew : skew) + 1;
    const Steps one = {skip_table.times[draws], skip_table.plus[draws]};  // a value's draws
    Steps eight = one;
    for (int k = 0; k < 3; k++) eight = then(eight, eight);
    // The state before each value of a block of 8 lanes, then 8 values on.
    std::uint32_t before[lanes];
    Steps on = {1, 0};
    for (unsigned j = 0; j < lanes; j++) {
        before[j] = on.times * random.seed + on.plus;
        on = then(on, one);
    }
    std::uint32_t last = random.seed;
    if (skew == 0 && state_after == nullptr) {  // a value a step: its state is the one after it
        unsigned at = 0;
        for (; at + lanes <= count; at += lanes)
            for (unsigned j = 0; j < lanes; j++) {
                values[at + j] = std::uint32_t((std::uint64_t(before[j] * one.times + one.plus) * width) >> 32);
                before[j] = before[j] * eight.times + eight.plus;
            }
        for (unsigned j = 0; at + j < count; j++)
            values[at + j] = std::uint32_t((std::uint64_t(before[j] * one.times + one.plus) * width) >> 32);
        random.seed = before[count - at];  // the state before the next value
        return;
    }
    for (unsigned at = 0; at < count; at += lanes) {
        std::uint32_t extreme[lanes];
        std::uint32_t after[lanes];
        for (unsigned j = 0; j < lanes; j++) extreme[j] = before[j] * skip_table.times[1] + skip_table.plus[1];
        if (skew > 0) {
            for (unsigned k = 2; k <= draws; k++)
                for (unsigned j = 0; j < lanes; j++) {
                    const std::uint32_t state = before[j] * skip_table.times[k] + skip_table.plus[k];
                    extreme[j] = state > extreme[j] ? state : extreme[j];
                }
        } else if (skew < 0) {
            for (unsigned k = 2; k <= draws; k++)
                for (unsigned j = 0; j < lanes; j++) {
                    const std::uint32_t state = before[j] * skip_table.times[k] + skip_table.plus[k];
                    extreme[j] = state < extreme[j] ? state : extreme[j];
                }
        }
        for (unsigned j = 0; j < lanes; j++) {
            after[j] = before[j] * one.times + one.plus;
            before[j] = before[j] * eight.times + eight.plus;
        }
        const unsigned size = count - at < lanes ? count - at : lanes;
        for (unsigned j = 0; j < size; j++) values[at + j] = std::uint32_t((std::uint64_t(extreme[j]) * width) >> 32);
        if (state_after != nullptr)
            for (unsigned j = 0; j < size; j++) state_after[at + j] = after[j];
        last = after[size - 1];
    }
    random.seed = last;
}

std::uint64_t value_work(const ValueLaw& law, std::uint64_t count) {
    if (count == 0 || law.equal) return 0;
    const std::uint64_t list_words = listed(law, count) ? (count + 1) / 2 : 0;
    if (!law.distinct) return list_words;
    return list_words + (marked_in_bits(law, count) ? bits_words(law.width) : (table_slots(count) + 1) / 2);
}

ValueStream start_values(SeededRandom& random, const ValueLaw& law, std::uint64_t count, std::uint64_t* work) {
    ValueStream s = {};
    s.way = law.skew != 0 ? ValueWay::skewed : ValueWay::drawn;
    s.next = 16;  // no skewed block drawn yet
    s.low = law.low;
    s.width = law.width;
    s.skew = law.skew;
    if (count == 0) return s;
    if (law.equal) {
        s.way = ValueWay::one;
        s.value = law.low + draw_one(random, law);
        return s;
    }
    const bool list = listed(law, count);
    std::uint32_t* const values = reinterpret_cast<std::uint32_t*>(work);
    s.listed = values;
    if (!law.distinct) {
        if (!list) return s;
        int bits = 0;
        while (bits < 32 && ((law.width - 1) >> bits) != 0) bits++;
        if (law.order == ValueOrder::descending) s.flip = bits == 32 ? ~0u : (std::uint32_t(1) << bits) - 1;
        draw_sorted(random, law, count, values, s.flip);
        s.way = ValueWay::listed;
        return s;
    }
    std::uint64_t* const after_list = work + (list ? (count + 1) / 2 : 0);
    if (marked_in_bits(law, count)) {
        s.bits = after_list;
        for (std::uint64_t w = 0; w < bits_words(law.width); w++) s.bits[w] = 0;
        s.way = ValueWay::fresh_bits;
        if (!list) return s;
        const bool left_out = left_out_drawn(law, count);
        const std::uint64_t marked = left_out ? law.width - count : count;
        for (std::uint64_t k = 0; k < marked; k++) mark_fresh(random, s.bits, law.width);
        list_bits(s.bits, law.width, left_out, values);
        // The kept ones in an order drawn, every order as likely:
        // Fisher-Yates from the last down.
        if (law.order == ValueOrder::random) {
            for (std::uint64_t k = count - 1; k > 0; k--) {
                const std::uint64_t j = below_unsigned(random, std::uint32_t(k + 1));
                const std::uint32_t v = values[k];
                values[k] = values[j];
                values[j] = v;
            }
        }
    } else {
        s.table = reinterpret_cast<std::uint32_t*>(after_list);
        s.slots = table_slots(count);
        for (std::uint32_t k = 0; k < s.slots; k++) s.table[k] = free_slot;
        s.way = ValueWay::fresh_table;
        if (!list) return s;
        for (std::uint64_t k = 0; k < count; k++) values[k] = fresh_value(random, s);
        sort_values(values, count);
    }
    if (law.order == ValueOrder::descending) reverse(values, count);
    s.way = ValueWay::listed;
    return s;
}

namespace {

void draw_ahead(ValueStream& s, unsigned place) {
    const std::uint32_t v = below_unsigned(s.beyond, s.width);
    s.ahead[place] = v;
    s.state_after[place] = s.beyond.seed;
    if (s.way == ValueWay::fresh_bits) __builtin_prefetch(s.bits + (v >> 6), 1);
    else __builtin_prefetch(s.table + slot_of(v, s.slots), 1);
}

}  // namespace

std::uint32_t fresh_value(SeededRandom& random, ValueStream& s) {
    if (!s.primed) {
        s.beyond = random;
        for (unsigned k = 0; k < 16; k++) draw_ahead(s, k);
        s.next = 0;
        s.primed = true;
    }
    for (;;) {
        const std::uint32_t v = s.ahead[s.next];
        random.seed = s.state_after[s.next];
        draw_ahead(s, s.next);
        s.next = (s.next + 1) & 15;
        bool seen = false;
        if (s.way == ValueWay::fresh_bits) {
            const std::uint64_t bit = std::uint64_t(1) << (v & 63);
            seen = (s.bits[v >> 6] & bit) != 0;
            s.bits[v >> 6] |= bit;
        } else {
            seen = seen_in_table(s.table, s.slots, v);
        }
        if (!seen) return v;
    }
}

void sort_values(std::uint32_t* values, std::uint64_t count) {
    std::uint32_t all = 0;
    for (std::uint64_t k = 0; k < count; k++) all |= values[k];
    int shift = 0;
    while (shift + 8 < 32 && (all >> (shift + 8)) != 0) shift += 8;
    sort_from(values, count, shift);
}

}  // namespace kit
