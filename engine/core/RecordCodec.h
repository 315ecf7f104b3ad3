// Designer records: a field whose value is a small struct written in a scene as a JSON object of
// named members, each read by its own FieldCodec. A member not named keeps its default, unless
// it is required (then the record fails without it, or with null); a name the record does not
// have fails the load with its path, and so does a value below a member's documented least
// (memberAtLeast) or outside its floor and ceiling (memberWithin).
//
//   template <> struct FieldCodec<RewardStruct> : RecordCodec<RewardStruct> {
//       static const Members& members() {
//           static const Members m{member("rewardAmount", &RewardStruct::rewardAmount), ...};
//           return m;
//       }
//   };
#pragma once

#include "engine/core/FieldCodec.h"

#include <functional>
#include <sstream>
#include <type_traits>
#include <vector>

namespace nj {

template <typename R> struct RecordMember {
    const char* name;
    std::function<void(const nlohmann::json&, R&, FieldContext&)> read;
    std::function<nlohmann::json(const R&)> write;
    bool required = false; ///< the record fails without it, or with null
};

/// Base of a record's codec: the derived codec supplies members().
template <typename R> struct RecordCodec {
    using Members = std::vector<RecordMember<R>>;

    template <typename F> static RecordMember<R> member(const char* name, F R::*field) {
        return {name,
                [field](const nlohmann::json& j, R& r, FieldContext& ctx) { FieldCodec<F>::read(j, r.*field, ctx); },
                [field](const R& r) { return FieldCodec<F>::write(r.*field); }};
    }

    /// A member whose value must be `min` or more: "must be at least 0, got -1" with its path.
    template <typename F> static RecordMember<R> memberAtLeast(const char* name, F R::*field, F min) {
        return {name,
                [field, min](const nlohmann::json& j, R& r, FieldContext& ctx) {
                    FieldCodec<F>::read(j, r.*field, ctx);
                    if (r.*field < min) {
                        std::ostringstream message;
                        message << "must be at least " << min << ", got " << r.*field;
                        ctx.fail(message.str());
                    }
                },
                [field](const R& r) { return FieldCodec<F>::write(r.*field); }};
    }

    /// A member whose value (each component of a vector) lies in [lo, hi], both ends included:
    /// "must be between 0 and 4, got 1e+30" with its path.
    template <typename F, typename V> static RecordMember<R> memberWithin(const char* name, F R::*field, V lo, V hi) {
        return {name,
                [field, lo, hi](const nlohmann::json& j, R& r, FieldContext& ctx) {
                    FieldCodec<F>::read(j, r.*field, ctx);
                    const auto check = [&](V v) {
                        if (v >= lo && v <= hi) return;
                        std::ostringstream message;
                        message << "must be between " << lo << " and " << hi << ", got " << v;
                        ctx.fail(message.str());
                    };
                    if constexpr (std::is_arithmetic_v<F>) {
                        check(r.*field);
                    } else {
                        for (glm::length_t i = 0; i < F::length(); ++i) {
                            FieldPath at(ctx, elementPath(static_cast<std::size_t>(i)));
                            check((r.*field)[i]);
                        }
                    }
                },
                [field](const R& r) { return FieldCodec<F>::write(r.*field); }};
    }

    /// `m`, made one the record cannot do without: left out or null, it fails "must be given".
    static RecordMember<R> required(RecordMember<R> m) {
        m.required = true;
        return m;
    }

    static void read(const nlohmann::json& j, R& out, FieldContext& ctx) {
        if (!j.is_object()) ctx.fail("expected an object");
        const Members& members = FieldCodec<R>::members();
        for (const auto& m : members)
            if (m.required && (!j.contains(m.name) || j[m.name].is_null())) {
                FieldPath at(ctx, m.name);
                ctx.fail("must be given");
            }
        for (const auto& [key, value] : j.items()) {
            const RecordMember<R>* m = nullptr;
            for (const auto& candidate : members)
                if (key == candidate.name) m = &candidate;
            FieldPath at(ctx, key);
            if (!m) ctx.fail("unknown member \"" + key + "\"");
            m->read(value, out, ctx);
        }
    }

    static nlohmann::json write(const R& r) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& m : FieldCodec<R>::members()) j[m.name] = m.write(r);
        return j;
    }
};

} // namespace nj
