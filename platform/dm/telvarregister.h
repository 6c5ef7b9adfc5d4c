/*
 * Turns the numbered telvarField overloads of a record class into its FieldTable. The registration
 * macro defines two members per class; both end in RecordFields<Class>::makeTable(), which holds
 * the one table as a function-local static. That table is given the class name, the base class's
 * table, a factory and the fill function. Filling walks the slots from 0 upwards at compile time
 * and adds one Field per slot, so the table follows the order of declaration. The TELVAR_FE_
 * macros only repeat the definition for each class listed.
 */
#pragma once

// Builds the field tables of records. Included only by the one file of an
// area that registers its records:
//
//   // platform/dm/devicerecords.cpp
//   #include "dm/devicerecords.h"
//   #include "dm/telvarregister.h"
//
//   TELVAR_REGISTER_RECORDS(TelvarDevice, TelvarChannel, TelvarDeviceType)
//
// For each class this defines staticFieldTable() and fieldTable() (the
// latter is the class's first out-of-line virtual function, so its vtable and
// type information are emitted here and nowhere else) and instantiates the
// field codecs of its fields. A record registered nowhere fails to link, and
// so does one registered twice.

#include "dm/telvardata.h"
#include "dm/telvarfieldcodec.h"

#include <type_traits>
#include <utility>

namespace telvar {

// Has no state of its own: a set of static functions, instantiated once per record class.
template<class C>
struct RecordFields
{
    // The callable passed to telvarField. T is deduced from the member pointer, so a TELVAR_FIELD
    // line needs no separate mention of its codec.
    struct Adder
    {
        FieldTable &table;

        template<class T>
        void operator()(const char *name, T C::*member) const
        {
            // Creating Field<C, T> here instantiates FieldCodec<T>, so a field of an unsupported
            // type stops the build at this point. The table receives the raw pointer; nothing here
            // keeps or deletes it.
            table.add(new Field<C, T>(name, member));
        }
    };

    // Whether the class declares field I (its I-th TELVAR_FIELD line).
    template<int I>
    static constexpr auto has(int) -> decltype(C::telvarField(FieldSlot<I>{}, std::declval<Adder &>()), bool())
    {
        return true;
    }
    // The fallback of the test above. For the argument 0 the int overload is the better match, but
    // it exists only if telvarField accepts FieldSlot<I>; if not, substitution drops it and this
    // one answers false. has<I>(0) must therefore be called with an int.
    template<int I>
    static constexpr bool has(...)
    {
        return false;
    }

    // Tests sizeof...(K) slots in a row from From on: with From = 3 and K = 0 to 15 it covers
    // slots 3 to 18.
    template<int From, int... K>
    static constexpr bool anyOf(std::integer_sequence<int, K...>)
    {
        return (has<From + K>(0) || ...);
    }

    // Adds field I, then recurses to the next slot until one is empty. With fields in slots 0, 1
    // and 2 it stops at I = 3 and checks that slots 4 to 19 are empty too. With fields in 0 and 2
    // only, it stops at I = 1, finds slot 2 taken and fails the build.
    template<int I>
    static void addFrom(Adder &adder)
    {
        // Must be if constexpr: a plain if would also compile the call for the empty slot, which
        // has no matching overload, and the recursion would have no end.
        if constexpr (has<I>(0)) {
            C::telvarField(FieldSlot<I>{}, adder);
            addFrom<I + 1>(adder);
        } else {
            // Fields are numbered by __COUNTER__. Anything else between two
            // TELVAR_FIELD lines that uses it (a record class nested inside
            // another) leaves a hole, and the fields after it would be lost.
            static_assert(!anyOf<I + 1>(std::make_integer_sequence<int, 16>{}),
                          "a hole in the numbering of the TELVAR_FIELD lines of this record");
        }
    }

    // Matches the callback FieldTable is given in makeTable. The Adder only refers to the table
    // and lives for this one call.
    static void fill(FieldTable &table)
    {
        Adder adder{table};
        addFrom<0>(adder);
    }

    // Makes a default-constructed record for code that knows only the table, so each registered
    // class needs a default constructor. The caller receives the object and must see to its
    // deletion.
    static TelvarData *create() { return new C; }

    static FieldTable &makeTable()
    {
        // TelvarSelf is inherited: a class derived from a record but lacking its own line would
        // name its base here and share that base's description.
        static_assert(std::is_same_v<typename C::TelvarSelf, C>,
                      "the class registered has no TELVAR_RECORD line of its own");
        // Containers move only what moves without throwing; anything else is
        // copied on every growth.
        static_assert(std::is_nothrow_move_constructible_v<C> && std::is_nothrow_move_assignable_v<C>,
                      "a record must move without throwing: a member or a hand-written copy stops it");
        // Initialised on the first call, once even with several threads, and shared by all later
        // calls. The argument &C::TelvarBase::staticFieldTable() is evaluated first, so a base's
        // table exists before the derived one, whatever the order of the source files or of the
        // classes in the list.
        static FieldTable table(C::telvarClassName(), &C::TelvarBase::staticFieldTable(), &create, &fill);
        return table;
    }
};

} // namespace telvar

// Both members return the same table: staticFieldTable() serves code that knows the class but has
// no object, and the virtual fieldTable() gives read-only access through a TelvarData reference.
#define TELVAR_DEFINE_RECORD_(Class)                                                            \
    ::telvar::FieldTable &Class::staticFieldTable()                                             \
    {                                                                                           \
        return ::telvar::RecordFields<Class>::makeTable();                                      \
    }                                                                                           \
    const ::telvar::FieldTable &Class::fieldTable() const                                       \
    {                                                                                           \
        return staticFieldTable();                                                              \
    }

// TELVAR_REGISTER_RECORDS(A, B, ...): up to 64 classes in one line; more
// lines may follow.
#define TELVAR_REGISTER_RECORDS(...) TELVAR_FOR_EACH_(TELVAR_DEFINE_RECORD_, __VA_ARGS__)

// TELVAR_FOR_EACH_(M, a1, ..., an) is M(a1) ... M(an), n <= 64.
#define TELVAR_FOR_EACH_(M, ...) \
    TELVAR_FE_PICK_(__VA_ARGS__, \
        TELVAR_FE_64, TELVAR_FE_63, TELVAR_FE_62, TELVAR_FE_61, TELVAR_FE_60, TELVAR_FE_59, \
        TELVAR_FE_58, TELVAR_FE_57, TELVAR_FE_56, TELVAR_FE_55, TELVAR_FE_54, TELVAR_FE_53, \
        TELVAR_FE_52, TELVAR_FE_51, TELVAR_FE_50, TELVAR_FE_49, TELVAR_FE_48, TELVAR_FE_47, \
        TELVAR_FE_46, TELVAR_FE_45, TELVAR_FE_44, TELVAR_FE_43, TELVAR_FE_42, TELVAR_FE_41, \
        TELVAR_FE_40, TELVAR_FE_39, TELVAR_FE_38, TELVAR_FE_37, TELVAR_FE_36, TELVAR_FE_35, \
        TELVAR_FE_34, TELVAR_FE_33, TELVAR_FE_32, TELVAR_FE_31, TELVAR_FE_30, TELVAR_FE_29, \
        TELVAR_FE_28, TELVAR_FE_27, TELVAR_FE_26, TELVAR_FE_25, TELVAR_FE_24, TELVAR_FE_23, \
        TELVAR_FE_22, TELVAR_FE_21, TELVAR_FE_20, TELVAR_FE_19, TELVAR_FE_18, TELVAR_FE_17, \
        TELVAR_FE_16, TELVAR_FE_15, TELVAR_FE_14, TELVAR_FE_13, TELVAR_FE_12, TELVAR_FE_11, \
        TELVAR_FE_10, TELVAR_FE_9, TELVAR_FE_8, TELVAR_FE_7, TELVAR_FE_6, TELVAR_FE_5, \
        TELVAR_FE_4, TELVAR_FE_3, TELVAR_FE_2, TELVAR_FE_1) \
    (M, __VA_ARGS__)
// Returns its 65th argument. The classes push the list of names to the right: with three classes
// they fill _1 to _3, TELVAR_FE_64 down to TELVAR_FE_4 fill _4 to _64, and N becomes TELVAR_FE_3.
#define TELVAR_FE_PICK_( \
    _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
    _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, \
    _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, \
    _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, N, ...) \
    N
// The end of the chain, and the only step without a variadic part, since nothing is left to pass
// on.
#define TELVAR_FE_1(M, a) M(a)
// Each step applies M to its first argument and leaves the rest to the step below. Separate names
// are needed because the preprocessor does not expand a macro again inside its own expansion.
#define TELVAR_FE_2(M, a, ...) M(a) TELVAR_FE_1(M, __VA_ARGS__)
// TELVAR_FE_3(M, A, B, C) gives M(A) M(B) M(C), with no separator between them, so M must expand
// to complete definitions.
#define TELVAR_FE_3(M, a, ...) M(a) TELVAR_FE_2(M, __VA_ARGS__)
#define TELVAR_FE_4(M, a, ...) M(a) TELVAR_FE_3(M, __VA_ARGS__)
#define TELVAR_FE_5(M, a, ...) M(a) TELVAR_FE_4(M, __VA_ARGS__)
#define TELVAR_FE_6(M, a, ...) M(a) TELVAR_FE_5(M, __VA_ARGS__)
#define TELVAR_FE_7(M, a, ...) M(a) TELVAR_FE_6(M, __VA_ARGS__)
#define TELVAR_FE_8(M, a, ...) M(a) TELVAR_FE_7(M, __VA_ARGS__)
#define TELVAR_FE_9(M, a, ...) M(a) TELVAR_FE_8(M, __VA_ARGS__)
#define TELVAR_FE_10(M, a, ...) M(a) TELVAR_FE_9(M, __VA_ARGS__)
#define TELVAR_FE_11(M, a, ...) M(a) TELVAR_FE_10(M, __VA_ARGS__)
#define TELVAR_FE_12(M, a, ...) M(a) TELVAR_FE_11(M, __VA_ARGS__)
#define TELVAR_FE_13(M, a, ...) M(a) TELVAR_FE_12(M, __VA_ARGS__)
#define TELVAR_FE_14(M, a, ...) M(a) TELVAR_FE_13(M, __VA_ARGS__)
#define TELVAR_FE_15(M, a, ...) M(a) TELVAR_FE_14(M, __VA_ARGS__)
#define TELVAR_FE_16(M, a, ...) M(a) TELVAR_FE_15(M, __VA_ARGS__)
#define TELVAR_FE_17(M, a, ...) M(a) TELVAR_FE_16(M, __VA_ARGS__)
#define TELVAR_FE_18(M, a, ...) M(a) TELVAR_FE_17(M, __VA_ARGS__)
#define TELVAR_FE_19(M, a, ...) M(a) TELVAR_FE_18(M, __VA_ARGS__)
#define TELVAR_FE_20(M, a, ...) M(a) TELVAR_FE_19(M, __VA_ARGS__)
#define TELVAR_FE_21(M, a, ...) M(a) TELVAR_FE_20(M, __VA_ARGS__)
#define TELVAR_FE_22(M, a, ...) M(a) TELVAR_FE_21(M, __VA_ARGS__)
#define TELVAR_FE_23(M, a, ...) M(a) TELVAR_FE_22(M, __VA_ARGS__)
#define TELVAR_FE_24(M, a, ...) M(a) TELVAR_FE_23(M, __VA_ARGS__)
#define TELVAR_FE_25(M, a, ...) M(a) TELVAR_FE_24(M, __VA_ARGS__)
#define TELVAR_FE_26(M, a, ...) M(a) TELVAR_FE_25(M, __VA_ARGS__)
#define TELVAR_FE_27(M, a, ...) M(a) TELVAR_FE_26(M, __VA_ARGS__)
#define TELVAR_FE_28(M, a, ...) M(a) TELVAR_FE_27(M, __VA_ARGS__)
#define TELVAR_FE_29(M, a, ...) M(a) TELVAR_FE_28(M, __VA_ARGS__)
#define TELVAR_FE_30(M, a, ...) M(a) TELVAR_FE_29(M, __VA_ARGS__)
#define TELVAR_FE_31(M, a, ...) M(a) TELVAR_FE_30(M, __VA_ARGS__)
#define TELVAR_FE_32(M, a, ...) M(a) TELVAR_FE_31(M, __VA_ARGS__)
#define TELVAR_FE_33(M, a, ...) M(a) TELVAR_FE_32(M, __VA_ARGS__)
#define TELVAR_FE_34(M, a, ...) M(a) TELVAR_FE_33(M, __VA_ARGS__)
#define TELVAR_FE_35(M, a, ...) M(a) TELVAR_FE_34(M, __VA_ARGS__)
#define TELVAR_FE_36(M, a, ...) M(a) TELVAR_FE_35(M, __VA_ARGS__)
#define TELVAR_FE_37(M, a, ...) M(a) TELVAR_FE_36(M, __VA_ARGS__)
#define TELVAR_FE_38(M, a, ...) M(a) TELVAR_FE_37(M, __VA_ARGS__)
#define TELVAR_FE_39(M, a, ...) M(a) TELVAR_FE_38(M, __VA_ARGS__)
#define TELVAR_FE_40(M, a, ...) M(a) TELVAR_FE_39(M, __VA_ARGS__)
#define TELVAR_FE_41(M, a, ...) M(a) TELVAR_FE_40(M, __VA_ARGS__)
#define TELVAR_FE_42(M, a, ...) M(a) TELVAR_FE_41(M, __VA_ARGS__)
#define TELVAR_FE_43(M, a, ...) M(a) TELVAR_FE_42(M, __VA_ARGS__)
#define TELVAR_FE_44(M, a, ...) M(a) TELVAR_FE_43(M, __VA_ARGS__)
#define TELVAR_FE_45(M, a, ...) M(a) TELVAR_FE_44(M, __VA_ARGS__)
#define TELVAR_FE_46(M, a, ...) M(a) TELVAR_FE_45(M, __VA_ARGS__)
#define TELVAR_FE_47(M, a, ...) M(a) TELVAR_FE_46(M, __VA_ARGS__)
#define TELVAR_FE_48(M, a, ...) M(a) TELVAR_FE_47(M, __VA_ARGS__)
#define TELVAR_FE_49(M, a, ...) M(a) TELVAR_FE_48(M, __VA_ARGS__)
#define TELVAR_FE_50(M, a, ...) M(a) TELVAR_FE_49(M, __VA_ARGS__)
#define TELVAR_FE_51(M, a, ...) M(a) TELVAR_FE_50(M, __VA_ARGS__)
#define TELVAR_FE_52(M, a, ...) M(a) TELVAR_FE_51(M, __VA_ARGS__)
#define TELVAR_FE_53(M, a, ...) M(a) TELVAR_FE_52(M, __VA_ARGS__)
#define TELVAR_FE_54(M, a, ...) M(a) TELVAR_FE_53(M, __VA_ARGS__)
#define TELVAR_FE_55(M, a, ...) M(a) TELVAR_FE_54(M, __VA_ARGS__)
#define TELVAR_FE_56(M, a, ...) M(a) TELVAR_FE_55(M, __VA_ARGS__)
#define TELVAR_FE_57(M, a, ...) M(a) TELVAR_FE_56(M, __VA_ARGS__)
#define TELVAR_FE_58(M, a, ...) M(a) TELVAR_FE_57(M, __VA_ARGS__)
#define TELVAR_FE_59(M, a, ...) M(a) TELVAR_FE_58(M, __VA_ARGS__)
#define TELVAR_FE_60(M, a, ...) M(a) TELVAR_FE_59(M, __VA_ARGS__)
#define TELVAR_FE_61(M, a, ...) M(a) TELVAR_FE_60(M, __VA_ARGS__)
#define TELVAR_FE_62(M, a, ...) M(a) TELVAR_FE_61(M, __VA_ARGS__)
#define TELVAR_FE_63(M, a, ...) M(a) TELVAR_FE_62(M, __VA_ARGS__)
// Raising the limit takes three matching changes: a further step here, its name at the front of
// the list in TELVAR_FOR_EACH_, and one more parameter before N in TELVAR_FE_PICK_.
#define TELVAR_FE_64(M, a, ...) M(a) TELVAR_FE_63(M, __VA_ARGS__)
