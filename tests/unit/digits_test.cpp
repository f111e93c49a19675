// The digit tricks of the run-time layer against the plain reading of the
// same bytes one at a time: every byte value in every place of a word, and
// tables of digit texts.  On a big-endian machine too, where the word's
// load swaps its bytes.
#include "runtime/digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The first eight bytes of text (zero bytes after its end) as a word.
std::uint64_t word_of(const std::string& text) {
    unsigned char bytes[8] = {};
    for (size_t k = 0; k < text.size() && k < 8; k++) bytes[k] = static_cast<unsigned char>(text[k]);
    return rt::load_word(bytes);
}

// The place of the first byte above n, or 8 for none: what a mark says.
int first_above(const std::string& text, unsigned n) {
    for (int k = 0; k < 8; k++)
        if ((k < int(text.size()) ? static_cast<unsigned char>(text[k]) : 0u) > n) return k;
    return 8;
}

int first_non_digit(const std::string& text) {
    int k = 0;
    while (k < 8 && k < int(text.size()) && text[k] >= '0' && text[k] <= '9') k++;
    return k;
}

std::uint32_t number_of(const std::string& digits) {
    std::uint32_t v = 0;
    for (char c : digits) v = v * 10 + std::uint32_t(c - '0');
    return v;
}

TEST(Digits, TheWordHoldsTheFirstByteLowest) {
    const unsigned char bytes[9] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x55};
    EXPECT_EQ(rt::load_word(bytes), 0xEFCDAB8967452301u);
    EXPECT_EQ(rt::load_word(bytes + 1), 0x55EFCDAB89674523u);
    EXPECT_EQ(word_of("12345678") & 0xFF, std::uint64_t('1'));
    EXPECT_EQ(word_of("12345678") >> 56, std::uint64_t('8'));
}

TEST(Digits, LowestBitOfEveryPlace) {
    for (int k = 0; k < 64; k++) {
        EXPECT_EQ(int(rt::lowest_bit(std::uint64_t(1) << k)), k);
        EXPECT_EQ(int(rt::lowest_bit(~std::uint64_t(0) << k)), k);
    }
}

// Every byte value in every place, after bytes that are not marked (and
// before bytes of every kind), for the separators' bound and the digits'.
TEST(Digits, TheLowestMarkIsTheFirstByteAbove) {
    const unsigned bounds[] = {9, 32, 57};
    const char fills[] = {'\0', ' ', '\t', '5'};
    for (unsigned n : bounds) {
        for (char fill : fills) {
            if (static_cast<unsigned char>(fill) > n) continue;
            for (int place = 0; place < 8; place++) {
                for (int byte = 0; byte < 256; byte++) {
                    std::string text(8, fill);
                    text[size_t(place)] = char(byte);
                    for (int after = place + 1; after < 8; after++) text[size_t(after)] = char(0xFF - after);
                    const std::uint64_t marks = rt::marks_above(word_of(text), n);
                    const int want = first_above(text, n);
                    ASSERT_EQ(marks == 0 ? 8 : int(rt::lowest_bit(marks) / 8), want)
                        << "bound " << n << " byte " << byte << " in place " << place;
                }
            }
        }
    }
}

TEST(Digits, DigitCountOfEveryByteInEveryPlace) {
    for (int place = 0; place < 8; place++) {
        for (int byte = 0; byte < 256; byte++) {
            std::string text = std::string("98765432").substr(0, size_t(place)) + char(byte) + "1234567";
            const std::uint64_t values = rt::digit_values(word_of(text));
            const int want = first_non_digit(text);
            ASSERT_EQ(int(rt::digit_count(values)), want) << "byte " << byte << " in place " << place;
            ASSERT_EQ(int(rt::digit_count_within_seven(values)), want < 7 ? want : 7)
                << "byte " << byte << " in place " << place;
            // From one: none where the first is the digit 0.
            const int from_one = text[0] == '0' ? 0 : want;
            ASSERT_EQ(int(rt::digit_count_from_one_within_seven(values)), from_one < 7 ? from_one : 7)
                << "byte " << byte << " in place " << place;
            // Every length the tables take: the first bytes all digits, no
            // leading zero, at most seven.
            for (int length = 0; length <= int(rt::longest_table_length); length++) {
                const bool digits = length <= 7 && first_non_digit(text) >= length && (length == 0 || text[0] != '0');
                ASSERT_EQ(rt::digits_from_one(values, size_t(length)), digits)
                    << "byte " << byte << " in place " << place << ", length " << length;
            }
        }
    }
}

// A first byte 0 .. 255 before every kind of byte, which the word less 1
// leaves as they are but for a first byte of 0.
TEST(Digits, TheFirstDigitZeroIsNoDigitFromOne) {
    for (int first = 0; first < 256; first++) {
        for (int next = 0; next < 256; next += 17) {
            const std::string text = std::string(1, char(first)) + char(next) + "123456";
            const std::uint64_t values = rt::digit_values(word_of(text));
            const int want = first == '0' ? 0 : first_non_digit(text);
            ASSERT_EQ(int(rt::digit_count_from_one_within_seven(values)), want < 7 ? want : 7) << first << " " << next;
        }
    }
}

TEST(Digits, DigitValuesAreExactlyTheDigits) {
    for (int byte = 0; byte < 256; byte++) {
        const std::uint64_t value = rt::digit_values(std::uint64_t(byte)) & 0xFF;
        EXPECT_EQ(value <= 9, byte >= '0' && byte <= '9') << byte;
        if (value <= 9) {
            EXPECT_EQ(value, std::uint64_t(byte - '0'));
        }
    }
}

TEST(Digits, NumbersOfUpToEightDigits) {
    const struct { const char* text; int length; std::uint32_t number; } cases[] = {
        {"", 0, 0},
        {"x", 0, 0},
        {"0", 1, 0},
        {"7", 1, 7},
        {"7 ", 1, 7},
        {"42\r\n", 2, 42},
        {"100", 3, 100},
        {"9999", 4, 9999},
        {"10000", 5, 10000},
        {"123456", 6, 123456},
        {"1000001", 7, 1000001},
        {"9999999 ", 7, 9999999},
        {"00000000", 8, 0},
        {"00000001", 8, 1},
        {"10000000", 8, 10000000},
        {"12345678", 8, 12345678},
        {"99999999", 8, 99999999},
        {"2147483647", 8, 21474836},
    };
    for (const auto& c : cases) {
        const std::uint64_t values = rt::digit_values(word_of(c.text));
        EXPECT_EQ(int(rt::digit_count(values)), c.length) << c.text;
        EXPECT_EQ(rt::leading_number(values, rt::digit_count(values)), c.number) << c.text;
        if (c.length == 8) {
            EXPECT_EQ(rt::eight_digit_number(values), c.number) << c.text;
        }
    }
    // Every length of the same digits: the leading ones only; a length
    // above eight, which the tables take, is no number.
    const std::string digits = "98765432";
    for (int length = 0; length <= int(rt::longest_table_length); length++)
        EXPECT_EQ(rt::leading_number(rt::digit_values(word_of(digits)), unsigned(length)),
                  length <= 8 ? number_of(digits.substr(0, size_t(length))) : 0)
            << length;
}

TEST(Digits, TwoShortNumbersInOneWord) {
    const struct { const char* first; const char* second; std::uint32_t i, j; } cases[] = {
        {"1 ", "2\r\n", 1, 2},
        {"9999 ", "9999\r\n", 9999, 9999},
        {"1000 ", "1\r\n", 1000, 1},
        {"12 ", "345\r\n", 12, 345},
        {"10 ", "10\r\n", 10, 10},
        {"12345 ", "1\r\n", 0, 1},  // more than four digits: 0
        {"1 ", "1234567\r\n", 1, 0},
    };
    for (const auto& c : cases) {
        const std::uint64_t first = rt::digit_values(word_of(c.first));
        const std::uint64_t second = rt::digit_values(word_of(c.second));
        const std::uint64_t both =
            rt::two_short_numbers(first, rt::digit_count(first), second, rt::digit_count(second));
        EXPECT_EQ(std::uint16_t(both >> 16), c.i) << c.first << c.second;
        EXPECT_EQ(std::uint16_t(both >> 48), c.j) << c.first << c.second;
    }
    // Every length the tables take for the second: above four it is 0.
    const std::uint64_t first = rt::digit_values(word_of("12 "));
    const std::uint64_t second = rt::digit_values(word_of("98765432"));
    for (int length = 0; length <= int(rt::longest_table_length); length++) {
        const std::uint64_t both = rt::two_short_numbers(first, 2, second, size_t(length));
        EXPECT_EQ(std::uint16_t(both >> 16), 12u) << length;
        EXPECT_EQ(std::uint16_t(both >> 48), length <= 4 ? number_of(std::string("9876").substr(0, size_t(length))) : 0)
            << length;
    }
}

}  // namespace
