// Designer records: a field whose value is a small struct written in a scene as a JSON object of
// named members, each read by its own FieldCodec. A member not named keeps its default; a name
// the record does not have fails the load with its path, and so does a value below a member's
// documented range (memberInRange).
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
#include <vector>

namespace nj {

template <typename R> struct RecordMember {
    const char* name;
    std::function<void(const nlohmann::json&, R&, FieldContext&)> read;
    std::function<nlohmann::json(const R&)> write;
};

/// Base of a record's codec: the derived codec supplies members().
template <typename R> struct RecordCodec {
    using Members = std::vector<RecordMember<R>>;

    template <typename F> static RecordMember<R> member(const char* name, F R::*field) {
        return {name,
                [field](const nlohmann::json& j, R& r, FieldContext& ctx) { FieldCodec<F>::read(j, r.*field, ctx); },
                [field](const R& r) { return FieldCodec<F>::write(r.*field); }};
    }

    /// A member whose value lies in [min, max]: "must be between 0 and 100000, got 1e+30".
    template <typename F> static RecordMember<R> memberInRange(const char* name, F R::*field, F min, F max) {
        std::ostringstream rule;
        rule << "must be between " << min << " and " << max;
        return checked(
            name, field, [min, max](const F& v) { return v >= min && v <= max; }, rule.str());
    }

    static void read(const nlohmann::json& j, R& out, FieldContext& ctx) {
        if (!j.is_object()) ctx.fail("expected an object");
        const Members& members = FieldCodec<R>::members();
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

private:
    template <typename F, typename Fits>
    static RecordMember<R> checked(const char* name, F R::*field, Fits fits, std::string rule) {
        return {name,
                [field, fits, rule](const nlohmann::json& j, R& r, FieldContext& ctx) {
                    FieldCodec<F>::read(j, r.*field, ctx);
                    if (!fits(r.*field)) {
                        std::ostringstream message;
                        message << rule << ", got " << r.*field;
                        ctx.fail(message.str());
                    }
                },
                [field](const R& r) { return FieldCodec<F>::write(r.*field); }};
    }
};

} // namespace nj
