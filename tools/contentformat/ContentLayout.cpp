#include "tools/contentformat/ContentLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace nj::contentformat {
namespace {

// A parsed value as written: scalars keep their JSON text, containers their members in order.
struct Value {
    enum class Kind { Scalar, Array, Object } kind = Kind::Scalar;
    std::string text;                                  ///< a scalar's JSON text
    std::vector<std::pair<std::string, Value>> fields; ///< an object's members, keys as JSON text
    std::vector<Value> items;                          ///< an array's elements

    bool container() const { return kind != Kind::Scalar; }
    /// A scalar, or a list of scalars such as a vector or a colour.
    bool flat() const {
        return !container() || (kind == Kind::Array &&
                                std::none_of(items.begin(), items.end(), [](const Value& v) { return v.container(); }));
    }
};

std::string jsonText(const std::string& s) { return nlohmann::json(s).dump(); }

// Builds the tree from nlohmann's SAX events, which hand over a float's text as written.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value root;

    bool null() override { return scalar("null"); }
    bool boolean(bool b) override { return scalar(b ? "true" : "false"); }
    bool number_integer(number_integer_t n) override { return scalar(std::to_string(n)); }
    bool number_unsigned(number_unsigned_t n) override { return scalar(std::to_string(n)); }
    bool number_float(number_float_t, const string_t& written) override { return scalar(written); }
    bool string(string_t& s) override { return scalar(jsonText(s)); }
    bool binary(binary_t&) override { return false; }
    bool key(string_t& k) override {
        key_ = jsonText(k);
        return true;
    }
    bool start_object(std::size_t) override { return open(Value::Kind::Object); }
    bool start_array(std::size_t) override { return open(Value::Kind::Array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        throw LayoutError(e.what());
    }

private:
    std::vector<Value*> open_; ///< the containers being filled, innermost last
    std::string key_;

    Value& place(Value v) {
        if (open_.empty()) return root = std::move(v);
        Value& parent = *open_.back();
        if (parent.kind == Value::Kind::Object) return parent.fields.emplace_back(std::move(key_), std::move(v)).second;
        return parent.items.emplace_back(std::move(v));
    }
    bool scalar(std::string text) {
        place({Value::Kind::Scalar, std::move(text), {}, {}});
        return true;
    }
    bool open(Value::Kind kind) {
        open_.push_back(&place({kind, {}, {}, {}}));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
};

std::string oneLine(const Value& v) {
    if (!v.container()) return v.text;
    const bool object = v.kind == Value::Kind::Object;
    std::string out(1, object ? '{' : '[');
    const std::size_t n = object ? v.fields.size() : v.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += object ? v.fields[i].first + ": " + oneLine(v.fields[i].second) : oneLine(v.items[i]);
    }
    return out + (object ? '}' : ']');
}

// Writes `lead` (indentation and key), the value and `trail` (a comma or nothing), then a newline.
void write(const Value& v, int indent, const std::string& lead, const std::string& trail, bool mayJoin,
           std::string& out) {
    const std::string line = oneLine(v);
    if (!v.container() || (mayJoin && static_cast<int>(lead.size() + line.size() + trail.size()) <= lineWidth)) {
        out += lead + line + trail + '\n';
        return;
    }
    const std::string inner(indent + indentStep, ' ');
    const bool object = v.kind == Value::Kind::Object;
    out += lead + (object ? '{' : '[') + '\n';
    if (object) {
        for (std::size_t i = 0; i < v.fields.size(); ++i)
            write(v.fields[i].second, indent + indentStep, inner + v.fields[i].first + ": ",
                  i + 1 < v.fields.size() ? "," : "", true, out);
    } else if (std::all_of(v.items.begin(), v.items.end(), [&](const Value& item) {
                   return item.flat() && static_cast<int>(inner.size() + oneLine(item).size()) < lineWidth;
               })) {
        // Plain values and vectors (a long list of names, of positions): as many a line as fit.
        std::string row = inner;
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            const std::string piece = oneLine(v.items[i]) + (i + 1 < v.items.size() ? "," : "");
            if (row.size() > inner.size() && static_cast<int>(row.size() + 1 + piece.size()) > lineWidth) {
                out += row + '\n';
                row = inner;
            }
            row += (row.size() > inner.size() ? " " : "") + piece;
        }
        out += row + '\n';
    } else {
        for (std::size_t i = 0; i < v.items.size(); ++i)
            write(v.items[i], indent + indentStep, inner, i + 1 < v.items.size() ? "," : "", true, out);
    }
    out += std::string(indent, ' ') + (object ? '}' : ']') + trail + '\n';
}

} // namespace

std::string layOut(std::string_view json) {
    TreeBuilder tree;
    nlohmann::json::sax_parse(json.begin(), json.end(), &tree);
    std::string out;
    write(tree.root, 0, "", "", false, out);
    return out;
}

} // namespace nj::contentformat
