// The .NET XML form: exact output, invariant numbers, and the variants it must read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/save/Schema.h"
#include "platform/save/Serializer.h"

namespace ob::save {
namespace {

// The values double as positions in the EnumNames array below, so they must start at 0 and have no
// gaps.
enum class Mood { calm = 0, angry = 1 };

// Nested inside Sample to exercise a record within a record and the x, y, z children written for
// glm vectors.
struct Pair {
    static constexpr std::string_view xmlName = "Pair";
    glm::vec2 size{1, 2};
    glm::vec3 where{0, 0, 0};
    template <class Self, class V>
    static void describe(Self& s, V&& field) {
        field("size", s.size);
        field("where", s.where);
    }
    bool operator==(const Pair&) const = default;
};

// One field of each supported kind. Name, count, flag and ratio default to non-zero values, so a
// field that kept its default can be told from one that was zeroed.
struct Sample {
    static constexpr std::string_view xmlName = "Sample";
    std::string name = "default";
    int count = 7;
    bool flag = true;
    float ratio = 0.5f;
    Mood mood = Mood::calm;
    Pair pair;
    template <class Self, class V>
    static void describe(Self& s, V&& field) {
        // The order of these calls is the order of the elements in the output, which RecordLayout
        // compares exactly.
        field("name", s.name);
        field("count", s.count);
        field("flag", s.flag);
        field("ratio", s.ratio);
        field("mood", s.mood);
        field("pair", s.pair);
    }
    bool operator==(const Sample&) const = default;
};

}  // namespace

template <>
struct EnumNames<Mood> {
    static constexpr std::string_view xmlName = "Mood";
    // Indexed by the enum value, so Mood::angry (1) is written as "angry". The specialization must
    // sit in the template's own namespace, which is why the unnamed one is closed around it.
    static constexpr std::array<std::string_view, 2> names{"calm", "angry"};
};

namespace {

template <class T>
std::string write(const T& v) {
    return XmlSerializer().serialize(toElement(v));
}

template <class T>
bool read(std::string_view xml, T& v, std::string& why) {
    Element root;
    // fromElement runs only if parsing succeeded, so why holds the reason from whichever stage
    // failed first.
    return XmlSerializer().deserialize(xml, root, why) && fromElement(root, v, why);
}

const char* kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// Writing always puts xsi before xsd; reading takes either order.
const char* kNs =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

TEST(XmlForm, PrimitiveRootsCarryNoNamespaces) {
    EXPECT_EQ(write(100), std::string(kHead) + "<int>100</int>");
    EXPECT_EQ(write(true), std::string(kHead) + "<boolean>true</boolean>");
    EXPECT_EQ(write(Mood::angry), std::string(kHead) + "<Mood>angry</Mood>");
    // An empty string is written as a self-closed element with a space before the slash, not as an
    // open and close pair.
    EXPECT_EQ(write(std::string("")), std::string(kHead) + "<string />");
}

TEST(XmlForm, RecordLayout) {
    Sample s;
    // Contains both characters that would break the markup if they were written unescaped.
    s.name = "a<b&c";
    const std::string expected = std::string(kHead) + "<Sample" + kNs +
                                 ">\n"
                                 "  <name>a&lt;b&amp;c</name>\n"
                                 "  <count>7</count>\n"
                                 "  <flag>true</flag>\n"
                                 "  <ratio>0.5</ratio>\n"
                                 "  <mood>calm</mood>\n"
                                 "  <pair>\n"
                                 "    <size>\n"
                                 "      <x>1</x>\n"
                                 "      <y>2</y>\n"
                                 "    </size>\n"
                                 "    <where>\n"
                                 "      <x>0</x>\n"
                                 "      <y>0</y>\n"
                                 "      <z>0</z>\n"
                                 "    </where>\n"
                                 "  </pair>\n"
                                 "</Sample>";
    EXPECT_EQ(write(s), expected);
    // A list's root is ArrayOf plus the item's name with a capital first letter, so int gives
    // ArrayOfInt holding int elements. An empty list still carries the namespaces.
    EXPECT_EQ(write(std::vector<Sample>{}), std::string(kHead) + "<ArrayOfSample" + kNs + " />");
    EXPECT_EQ(write(std::vector<int>{1, 2}),
              std::string(kHead) + "<ArrayOfInt" + kNs +
                  ">\n  <int>1</int>\n  <int>2</int>\n</ArrayOfInt>");
}

TEST(XmlForm, FloatsShortestInvariant) {
    // Expected texts are the shortest digits that read back to the same float. Floats near
    // 123456792 lie 8 apart, so 123456790 is enough to identify it. The rows also pin where
    // exponents begin: 0.0001 is plain but 1E-05 is not, and 123456790 is plain but 1E+09 is not.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {100.f, "100"},
        {-2.5f, "-2.5"},
        {0.f, "0"},
        {-0.f, "-0"},
        {1e9f, "1E+09"},
        {123456792.f, "123456790"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.17549435e-38f, "1.1754944E-38"},
        {0.3f, "0.3"},
        {1.f / 3, "0.33333334"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
    };
    for (auto [v, text] : cases) {
        EXPECT_EQ(formatFloat(v), text);
        float back = 0;
        std::string why;
        ASSERT_TRUE(parseFloat(text, back, why)) << text << why;
        // Needed beside the value check because -0 == 0 is true, so a lost sign would otherwise go
        // unnoticed.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        EXPECT_EQ(back, v) << text;
    }
    // Kept out of the table because NaN never equals itself and would fail the round-trip
    // comparison.
    EXPECT_EQ(formatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
    // Every float from a sweep reads back bit for bit.
    for (float f = 1e-7f; f < 1e7f; f *= 1.37f) {
        float back = 0;
        std::string why;
        ASSERT_TRUE(parseFloat(formatFloat(f), back, why));
        EXPECT_EQ(back, f) << formatFloat(f);
    }
}

TEST(XmlForm, NumbersReadLikeXmlConvert) {
    std::int64_t i = 0;
    std::string why;
    // White space around the number and a leading plus are accepted; a space between digits, as in
    // "4 2" below, is not.
    EXPECT_TRUE(parseInt(" +42\n", INT32_MIN, INT32_MAX, i, why));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(parseInt("-2147483648", INT32_MIN, INT32_MAX, i, why));
    EXPECT_EQ(i, INT32_MIN);
    for (const char* bad :
         {"2147483648", "-2147483649", "99999999999999999999999", "", "4 2", "0x10", "1.0", "--1"})
        EXPECT_FALSE(parseInt(bad, INT32_MIN, INT32_MAX, i, why)) << bad;
    float f = 0;
    EXPECT_TRUE(parseFloat(".5", f, why));
    EXPECT_EQ(f, 0.5f);
    // Too small becomes zero without an error, while too large, such as 1e39 below, is refused.
    EXPECT_TRUE(parseFloat("1e-60", f, why));  // underflow reads as zero
    EXPECT_EQ(f, 0.f);
    // Infinity is accepted only in the spelling INF used in the table above, and a decimal comma
    // is refused whatever the locale.
    for (const char* bad : {"1e39", "-3.5e38", "inf", "nan", "Infinity", "1,5", "", "1e", "e5"})
        EXPECT_FALSE(parseFloat(bad, f, why)) << bad;
    bool b = false;
    EXPECT_TRUE(parseBool(" 1 ", b, why));
    EXPECT_TRUE(b);
    EXPECT_TRUE(parseBool("false", b, why));
    EXPECT_FALSE(b);
    // The words are case-sensitive: only lower-case true and false are taken, besides the digit
    // form.
    EXPECT_FALSE(parseBool("True", b, why));
}

TEST(XmlForm, RoundTrips) {
    Sample s;
    // Unlike numbers, string content keeps its outer spaces. Every field set here differs from its
    // default, so one that is not read back makes the comparison fail.
    s.name = "  spaced \"quoted\" caf\xC3\xA9 ";
    s.count = -12;
    s.flag = false;
    s.ratio = 1e-5f;
    s.mood = Mood::angry;
    s.pair.size = {0.1f, 3};
    s.pair.where = {-1, 2.5f, 1e20f};
    Sample back;
    std::string why;
    ASSERT_TRUE(read(write(s), back, why)) << why;
    EXPECT_EQ(back, s);
    std::vector<Sample> list{s, Sample{}};
    std::vector<Sample> listBack;
    ASSERT_TRUE(read(write(list), listBack, why)) << why;
    EXPECT_EQ(listBack, list);
}

TEST(XmlForm, ReadsTheVariants) {
    // The unknown element has a child of its own, so the reader must skip the whole subtree and
    // still find ratio after it.
    const std::string body = "<count>3</count><unknown><deep>1</deep></unknown><ratio>2</ratio>";
    const std::string variants[] = {
        // BOM, CRLF, the other namespace order, no encoding attribute
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Sample "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n  " +
            body + "\r\n</Sample>",
        "<?xml version=\"1.0\"?>\n<Sample>" + body + "</Sample>",
        "<Sample>" + body + "<!-- note --></Sample>",
        "<?xml version='1.0' encoding='UTF-8'?><Sample>" + body + "<count>99</count></Sample>",
    };
    for (const std::string& xml : variants) {
        SCOPED_TRACE(xml);
        Sample s;
        std::string why;
        ASSERT_TRUE(read(xml, s, why)) << why;
        EXPECT_EQ(s.count, 3);  // first of duplicates wins
        EXPECT_EQ(s.ratio, 2.f);
        EXPECT_EQ(s.name, "default");  // missing: the default stays
        EXPECT_TRUE(s.flag);
    }
    Sample nil;
    std::string why;
    ASSERT_TRUE(
        read("<Sample xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><name "
             "xsi:nil=\"true\" /></Sample>",
             nil, why));
    // A nil field counts as absent and keeps its default, whereas a nil root is refused in
    // Rejections.
    EXPECT_EQ(nil.name, "default");
    // Starts non-empty, so the check shows that an empty element overwrites the old value.
    std::string empty = "x";
    ASSERT_TRUE(read("<string />", empty, why));
    EXPECT_EQ(empty, "");
}

TEST(XmlForm, Rejections) {
    // Each row pairs a document with a piece of the expected reason. Nested failures name the path
    // to the field, so a bad x inside size inside pair gives "pair: size: x".
    const std::pair<const char*, const char*> cases[] = {
        {"<int>100</int>", "root element"},
        {"<Sample><count>3</count>", "malformed"},
        {"", "document element"},
        {"<Sample><count>3000000000</count></Sample>", "out of range"},
        {"<Sample><ratio>1e40</ratio></Sample>", "out of range"},
        {"<Sample><mood>furious</mood></Sample>", "Mood"},
        {"<Sample><flag>yes</flag></Sample>", "boolean"},
        {"<Sample><pair><size><x>a</x></size></pair></Sample>", "pair: size: x"},
        {"<Sample><name>\xC3\x28</name></Sample>", "UTF-8"},
        {"<Sample><name>\x01</name></Sample>", "forbids"},
        {"<?xml version=\"1.0\" encoding=\"utf-16\"?><Sample />", "encoding"},
        {"<Sample xmlns=\"urn:other\" />", "namespace"},
        {"<Sample xsi:nil=\"true\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" />",
         "null"},
    };
    for (auto [xml, reason] : cases) {
        SCOPED_TRACE(xml);
        Sample s;
        std::string why;
        EXPECT_FALSE(read(xml, s, why));
        EXPECT_NE(why.find(reason), std::string::npos) << why;
        // A failed read must leave the target as it was: for the unclosed Sample, count stays 7
        // and does not become 3.
        EXPECT_EQ(s, Sample{});
    }
}

TEST(XmlForm, CompactIsOneLine) {
    Sample s;
    const std::string c = XmlSerializer::compact(toElement(s));
    EXPECT_EQ(c.find('\n'), std::string::npos);
    // rfind with position 0 matches only at the very start, so this also shows that the compact
    // form has no XML declaration and no namespaces on its root.
    EXPECT_EQ(c.rfind("<Sample><name>default</name><count>7</count>", 0), 0u);
}

}  // namespace
}  // namespace ob::save
