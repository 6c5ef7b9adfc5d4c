#pragma once

#include <string>

// Rates a password while it is typed. The server alone decides whether a
// password is accepted; this only guides the operator.
class TelvarPasswordChecker
{
public:
    enum Level { Weak = 1, Medium = 2, Strong = 3 };

    // user and password are UTF-8; lengths count characters, not bytes.
    // minLength is the shortest password that can rate above weak (callers
    // pass 5; values below 1 count as 1).
    //
    // Weak when any of:
    //  - fewer than minLength characters;
    //  - one character class only (classes: lower-case letters, upper-case
    //    letters, digits, everything else: symbols, blanks, letters without
    //    case such as CJK);
    //  - it contains the user name or the user name reversed, ignoring case,
    //    for names of at least 3 characters;
    //  - it is one run as a whole: a character repeated ("aAaAaA") or a
    //    sequence up or down ("AbCdEf").
    // Strong when none of those holds, it has at least minLength + 3
    // characters, at least three classes, and no run of 3 or more repeated
    // or sequential characters anywhere ("aaa", "123", "cBa"; letters
    // without regard to case, sequences within a-z or within 0-9).
    // Medium otherwise.
    static int check(const std::string &user, const std::string &password, int minLength);

    TelvarPasswordChecker() = delete;
};
