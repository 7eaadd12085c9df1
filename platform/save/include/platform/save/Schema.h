#pragma once
// How C++ values map to element trees: the .NET XmlSerializer conventions.
//
// Built in: int ("int"), bool ("boolean"), float ("float"), double ("double"),
// std::string ("string"), glm::vec2 / glm::vec3 (x, y, z children), std::vector<T>
// ("ArrayOf" + T's name, one child per item), enumerations that specialise
// EnumNames, and records that describe their fields:
//
//   struct settings {
//       static constexpr std::string_view xmlName = "settings";
//       int quality = 0;
//       template <class Self, class V> static void describe(Self& self, V&& field) {
//           field("quality", self.quality);
//       }
//   };
//
// Reading follows the serializer: unknown children are ignored, missing ones keep
// the record's defaults, the first of duplicated children wins, numbers out of the
// type's range are rejected.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/save/Serializer.h"

namespace ob::save {

// Invariant text forms. Floats are the shortest text that reads back to the same
// value, in .NET's "R" layout ("0.1", "1E-05", "INF", "NaN").
std::string formatInt(std::int64_t value);
std::string formatFloat(float value);
std::string formatDouble(double value);
bool parseInt(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out,
              std::string& why);
bool parseFloat(std::string_view text, float& out, std::string& why);
bool parseDouble(std::string_view text, double& out, std::string& why);
bool parseBool(std::string_view text, bool& out, std::string& why);

// Specialise for an enumeration: xmlName and the member names in value order from 0.
//   template <> struct EnumNames<Difficulty> {
//       static constexpr std::string_view xmlName = "Difficulty";
//       static constexpr std::array<std::string_view, 3> names{"easy", "med", "hard"};
//   };
template <class E>
struct EnumNames;

template <class T>
struct SaveType;  // name(), isRecord, write(Element&, const T&), read(const Element&, T&, why)

template <class T>
concept DescribedRecord = requires {
    T::xmlName;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

template <class T>
concept Saveable = requires(Element& e, const Element& ce, const T& v, T& m, std::string& why) {
    { SaveType<T>::name() } -> std::convertible_to<std::string>;
    SaveType<T>::write(e, v);
    { SaveType<T>::read(ce, m, why) } -> std::same_as<bool>;
};

// The value's tree, its root named after its type.
template <Saveable T>
Element toElement(const T& value) {
    Element e;
    e.name = SaveType<T>::name();
    e.schemaNamespaces = SaveType<T>::isRecord;
    SaveType<T>::write(e, value);
    return e;
}

// Reads a tree whose root must be named after T; `out` is assigned only on success.
template <Saveable T>
bool fromElement(const Element& root, T& out, std::string& why) {
    if (root.name != SaveType<T>::name()) {
        why = "root element <" + root.name + "> is not <" + SaveType<T>::name() + ">";
        return false;
    }
    T value{};
    if (root.nil) {
        why = "the stored value is null";
        return false;
    }
    if (!SaveType<T>::read(root, value, why)) return false;
    out = std::move(value);
    return true;
}

template <>
struct SaveType<int> {
    static std::string name() { return "int"; }
    static constexpr bool isRecord = false;
    static void write(Element& e, const int& v) { e.text = formatInt(v); }
    static bool read(const Element& e, int& v, std::string& why) {
        std::int64_t x = 0;
        if (!parseInt(e.text, INT32_MIN, INT32_MAX, x, why)) return false;
        v = static_cast<int>(x);
        return true;
    }
};

template <>
struct SaveType<bool> {
    static std::string name() { return "boolean"; }
    static constexpr bool isRecord = false;
    static void write(Element& e, const bool& v) { e.text = v ? "true" : "false"; }
    static bool read(const Element& e, bool& v, std::string& why) {
        return parseBool(e.text, v, why);
    }
};

template <>
struct SaveType<float> {
    static std::string name() { return "float"; }
    static constexpr bool isRecord = false;
    static void write(Element& e, const float& v) { e.text = formatFloat(v); }
    static bool read(const Element& e, float& v, std::string& why) {
        return parseFloat(e.text, v, why);
    }
};

template <>
struct SaveType<double> {
    static std::string name() { return "double"; }
    static constexpr bool isRecord = false;
    static void write(Element& e, const double& v) { e.text = formatDouble(v); }
    static bool read(const Element& e, double& v, std::string& why) {
        return parseDouble(e.text, v, why);
    }
};

template <>
struct SaveType<std::string> {
    static std::string name() { return "string"; }
    static constexpr bool isRecord = false;
    static void write(Element& e, const std::string& v) { e.text = v; }
    static bool read(const Element& e, std::string& v, std::string&) {
        v = e.text;
        return true;
    }
};

template <NamedEnum E>
struct SaveType<E> {
    static std::string name() { return std::string(EnumNames<E>::xmlName); }
    static constexpr bool isRecord = false;
    static void write(Element& e, const E& v) {
        auto i = static_cast<std::size_t>(v);
        const auto& names = EnumNames<E>::names;
        e.text = i < names.size() ? std::string(names[i]) : formatInt(static_cast<std::int64_t>(i));
    }
    static bool read(const Element& e, E& v, std::string& why) {
        const auto& names = EnumNames<E>::names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (e.text == names[i]) {
                v = static_cast<E>(i);
                return true;
            }
        }
        why = "'" + e.text + "' is not a " + name() + " member";
        return false;
    }
};

namespace detail {

// Field visitors over a record's describe().
struct FieldWriter {
    Element& parent;
    template <class F>
    void operator()(std::string_view fieldName, const F& value) {
        Element c;
        c.name = std::string(fieldName);
        SaveType<F>::write(c, value);
        parent.children.push_back(std::move(c));
    }
};

struct FieldReader {
    const Element& parent;
    std::string& why;
    bool ok = true;
    template <class F>
    void operator()(std::string_view fieldName, F& value) {
        if (!ok) return;
        const Element* c = parent.child(fieldName);
        if (!c || c->nil) return;  // missing or null: the default stays
        F v{};
        if (!SaveType<F>::read(*c, v, why)) {
            why = std::string(fieldName) + ": " + why;
            ok = false;
            return;
        }
        value = std::move(v);
    }
};

}  // namespace detail

template <DescribedRecord T>
struct SaveType<T> {
    static std::string name() { return std::string(T::xmlName); }
    static constexpr bool isRecord = true;
    static void write(Element& e, const T& v) { T::describe(v, detail::FieldWriter{e}); }
    static bool read(const Element& e, T& v, std::string& why) {
        detail::FieldReader r{e, why};
        T::describe(v, r);
        return r.ok;
    }
};

template <>
struct SaveType<glm::vec2> {
    static std::string name() { return "Vector2"; }
    static constexpr bool isRecord = true;
    template <class Self, class V>
    static void describe(Self& v, V&& field) {
        field("x", v.x);
        field("y", v.y);
    }
    static void write(Element& e, const glm::vec2& v) { describe(v, detail::FieldWriter{e}); }
    static bool read(const Element& e, glm::vec2& v, std::string& why) {
        detail::FieldReader r{e, why};
        describe(v, r);
        return r.ok;
    }
};

template <>
struct SaveType<glm::vec3> {
    static std::string name() { return "Vector3"; }
    static constexpr bool isRecord = true;
    template <class Self, class V>
    static void describe(Self& v, V&& field) {
        field("x", v.x);
        field("y", v.y);
        field("z", v.z);
    }
    static void write(Element& e, const glm::vec3& v) { describe(v, detail::FieldWriter{e}); }
    static bool read(const Element& e, glm::vec3& v, std::string& why) {
        detail::FieldReader r{e, why};
        describe(v, r);
        return r.ok;
    }
};

template <class T>
struct SaveType<std::vector<T>> {
    static std::string name() { return "ArrayOf" + itemName(); }
    static constexpr bool isRecord = true;
    // "ArrayOfGundata"; primitives are capitalised (ArrayOfInt holds <int> items).
    static std::string itemName() {
        std::string n = SaveType<T>::name();
        if (!n.empty() && n[0] >= 'a' && n[0] <= 'z') n[0] = static_cast<char>(n[0] - 'a' + 'A');
        return n;
    }
    static void write(Element& e, const std::vector<T>& v) {
        for (const T& item : v) {
            Element c;
            c.name = SaveType<T>::name();
            SaveType<T>::write(c, item);
            e.children.push_back(std::move(c));
        }
    }
    static bool read(const Element& e, std::vector<T>& v, std::string& why) {
        const std::string item = SaveType<T>::name();
        std::size_t index = 0;
        for (const Element& c : e.children) {
            if (c.name != item) continue;  // unknown element
            T x{};
            if (!c.nil && !SaveType<T>::read(c, x, why)) {
                why = item + "[" + std::to_string(index) + "]: " + why;
                return false;
            }
            v.push_back(std::move(x));
            ++index;
        }
        return true;
    }
};

}  // namespace ob::save
