/*
 * Rates a password by passing it through the weak tests first, then the strong ones, with medium
 * as what remains. Length, name and run tests work on case-folded code points, while classes are
 * counted on the password as typed, because folding would erase the difference between upper and
 * lower case.
 */
#include "util/telvarpasswordchecker.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <algorithm>
#include <string>

namespace {

constexpr int kMinNameLength = 3; // shorter names occur by chance in any password
constexpr int kStrongExtraLength = 3;
constexpr int kStrongClasses = 3;
constexpr int kMaxRun = 2; // a longer run of repeated or sequential characters spoils "strong"

std::u32string foldedCharacters(const std::string &utf8)
{
    const QVector<uint> ucs4 = QString::fromUtf8(utf8.data(), int(utf8.size())).toUcs4();
    // Folding one code point to one code point keeps the length equal to the number of characters
    // typed.
    std::u32string out;
    out.reserve(size_t(ucs4.size()));
    for (uint c : ucs4)
        out.push_back(char32_t(QChar::toCaseFolded(c)));
    return out;
}

// +1 or -1 when b follows a up or down in a-z or in 0-9, else 0. Characters
// are case-folded already.
int sequenceStep(char32_t a, char32_t b)
{
    const bool letters = a >= U'a' && a <= U'z' && b >= U'a' && b <= U'z';
    const bool digits = a >= U'0' && a <= U'9' && b >= U'0' && b <= U'9';
    if (!letters && !digits)
        return 0;
    const int diff = int(b) - int(a);
    return diff == 1 || diff == -1 ? diff : 0;
}

int classCount(const std::string &utf8)
{
    bool lower = false, upper = false, digit = false, other = false;
    for (uint c : QString::fromUtf8(utf8.data(), int(utf8.size())).toUcs4()) {
        if (QChar::isLower(c))
            lower = true;
        else if (QChar::isUpper(c))
            upper = true;
        else if (QChar::isDigit(c))
            digit = true;
        else
            other = true;
    }
    return int(lower) + int(upper) + int(digit) + int(other);
}

} // namespace

int TelvarPasswordChecker::check(const std::string &user, const std::string &password, int minLength)
{
    const std::u32string pwd = foldedCharacters(password);
    const int length = int(pwd.size());
    const int classes = classCount(password);
    const int shortest = std::max(minLength, 1);
    if (length < shortest || classes < 2)
        return Weak;

    const std::u32string name = foldedCharacters(user);
    if (int(name.size()) >= kMinNameLength) {
        const std::u32string reversed(name.rbegin(), name.rend());
        if (pwd.find(name) != std::u32string::npos || pwd.find(reversed) != std::u32string::npos)
            return Weak;
    }

    // Each counter holds the length of the run ending at character i, so a single character counts
    // as 1.
    int repeat = 1, sequence = 1, direction = 0;
    int longestRepeat = 1, longestSequence = 1;
    for (int i = 1; i < length; ++i) {
        repeat = pwd[size_t(i)] == pwd[size_t(i - 1)] ? repeat + 1 : 1;
        const int step = sequenceStep(pwd[size_t(i - 1)], pwd[size_t(i)]);
        // A change of direction restarts at 2, because the turning character belongs to both runs:
        // "abcba" counts 1, 2, 3, 2, 3.
        if (step == 0)
            sequence = 1;
        else
            sequence = step == direction ? sequence + 1 : 2;
        direction = step;
        longestRepeat = std::max(longestRepeat, repeat);
        longestSequence = std::max(longestSequence, sequence);
    }
    // "AaAa" has two classes but folds to one repeat of 4, its whole length, and ends here.
    if (longestRepeat == length || longestSequence == length)
        return Weak;

    // With minLength 5 this takes 8 characters. Subtracting from length avoids the overflow that
    // adding to a huge minLength could cause.
    if (length - shortest >= kStrongExtraLength && classes >= kStrongClasses
        && longestRepeat <= kMaxRun && longestSequence <= kMaxRun)
        return Strong;
    return Medium;
}
