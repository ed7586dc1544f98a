#pragma once
// AlphaAccessor: how a fade reads and writes the alpha of one kind of component.
//
// The kinds a fade understands form a table of rows, each a (type test, get, set) triple: the
// type test is "the component type is, or derives from, the row's type"; the first row that
// passes, in table order, gives the pair. Rows are plain functions, made once and shared by
// every fade.
#include <concepts>

#include "engine/core/Component.h"

namespace Zindles {

struct AlphaAccessor {
    using GetAlphaDel = float (*)(engine::Component&);
    using SetAlphaDel = void (*)(engine::Component&, float);

    GetAlphaDel Get = nullptr;
    SetAlphaDel Set = nullptr;

    explicit operator bool() const { return Get && Set; }

    /// One row: the component type C and its alpha read and write.
    template <class C, float (*Read)(const C&), void (*Write)(C&, float)>
    struct Row {
        using Type = C;
        template <class T>
        static constexpr bool Accepts = std::derived_from<T, C>;
        static float Get(engine::Component& c) { return Read(static_cast<C&>(c)); }
        static void Set(engine::Component& c, float alpha) { Write(static_cast<C&>(c), alpha); }
        static constexpr AlphaAccessor Pair() { return {&Row::Get, &Row::Set}; }
    };

    /// The rows in the order they are tried.
    template <class... Rows>
    struct Table {
        template <class T>
        static constexpr bool Supports = (Rows::template Accepts<T> || ... || false);

        template <class T>
        static constexpr AlphaAccessor For() {
            AlphaAccessor found{};
            // Left to right, keeping the first match.
            ((!found && Rows::template Accepts<T> ? (found = Rows::Pair(), true) : false), ...);
            return found;
        }
    };
};

}  // namespace Zindles
