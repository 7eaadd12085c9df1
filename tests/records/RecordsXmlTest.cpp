// The records' XML form: exact layouts, round trips of every type, lenient reading.
#include <gtest/gtest.h>

#include "game/records/Defaults.h"
#include "game/records/SaveKeys.h"
#include "platform/save/Serializer.h"

namespace ob::game {
namespace {

// Goes through both steps of writing, value to element tree and tree to text, so a layout test
// sees the complete document.
template <class T>
std::string xmlOf(const T& v) {
    return save::XmlSerializer().serialize(save::toElement(v));
}

template <class T>
bool readXml(std::string_view xml, T& v, std::string& why) {
    save::Element root;
    // Reading can fail in two places, in parsing the text or in converting the tree. The second
    // step is skipped when the first fails, so why keeps the parser's message.
    return save::XmlSerializer().deserialize(xml, root, why) && save::fromElement(root, v, why);
}

// Appears on the root element of records and lists. The layouts of a plain boolean and an enum
// below have no such attributes.
const std::string kNs =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// Compares the whole text, so the field order, the two-space indent and the missing line break at
// the end are all fixed. Fields not set here must still be written, as 0 or false.
TEST(RecordsXml, SettingsLayout) {
    settings s;
    s.quality = 3;
    s.fps = 2;
    s.volume = 7;
    s.vibration = true;
    EXPECT_EQ(
        xmlOf(s),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings" + kNs +
            ">\n"
            "  <quality>3</quality>\n  <fps>2</fps>\n  <volume>7</volume>\n  <notch>0</notch>\n"
            "  <bgm>0</bgm>\n  <sound>0</sound>\n  <vibration>true</vibration>\n"
            "  <cinematicColors>false</cinematicColors>\n</settings>");
}

TEST(RecordsXml, GundataListLayout) {
    GundataList list(1);
    list[0].gunname = "AK47";
    list[0].isholo = list[0].isequppedholo = true;
    const std::string xml = xmlOf(list);
    // rfind with position 0 can match nowhere but at the start, which makes this a "starts with"
    // check.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfGundata" + kNs +
                            ">\n  <Gundata>\n"
                            "    <gunname>AK47</gunname>\n    <isx6>false</isx6>\n",
                        0),
              0u);
    EXPECT_NE(xml.find("    <isequppedholo>true</isequppedholo>\n"), std::string::npos);
    const std::string tail =
        "    <isequppedlazer>false</isequppedlazer>\n  </Gundata>\n</ArrayOfGundata>";
    // Compares the last characters, so nothing may follow the closing tag and isequppedlazer must
    // be the last field of an entry.
    EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);
}

TEST(RecordsXml, ControlsLayoutHasUiChildren) {
    controls c = defaultControls();
    // The two fractions fix how floats are written: 0.1f as the short 0.1 without extra digits,
    // and -1e-5f in exponent form as -1E-05.
    c.jstick = {{320, 320}, {0.1f, -1e-5f}};
    const std::string xml = xmlOf(c);
    EXPECT_NE(xml.find("  <jstick>\n    <size>\n      <x>320</x>\n      <y>320</y>\n    </size>\n"
                       "    <position>\n      <x>0.1</x>\n      <y>-1E-05</y>\n    </position>\n  "
                       "</jstick>\n"),
              std::string::npos)
        << xml;
    // Field order: sensitivity first, the eleven opacities, the two flags, the eleven UIs.
    EXPECT_LT(xml.find("<sensitivity>"), xml.find("<jstickT>"));
    EXPECT_LT(xml.find("<meleeT>"), xml.find("<shoot2enable>"));
    // The closing bracket matters in these searches: "<jstick>" finds the control itself and not
    // the opacity field "<jstickT>".
    EXPECT_LT(xml.find("<dynamicjstick>"), xml.find("<jstick>"));
    EXPECT_LT(xml.find("<run>"), xml.find("<melee>"));
}

TEST(RecordsXml, PrimitiveAndEnumLayouts) {
    EXPECT_EQ(xmlOf(Difficulty::med),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Difficulty>med</Difficulty>");
    EXPECT_EQ(xmlOf(false), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<boolean>false</boolean>");
}

TEST(RecordsXml, EveryKeyTypeRoundTrips) {
    GundataList guns = defaultWeaponList();
    // Changes one entry in the middle of the list, so a reader that mixed up the entries or
    // dropped a flag would be noticed.
    guns[3].isx6 = guns[3].isequppedx6 = guns[3].islazer = true;
    controls layout = defaultControls();
    // Neither 1.37 nor 123.456 has an exact float value, and the comparison below is exact. The
    // text must therefore carry enough digits to give back the same float.
    layout.sensitivity = 1.37f;
    layout.melee.position = {-0.3f, 123.456f};
    settings s = defaultSettings();
    s.notch = 1;
    std::string why;
    GundataList g2;
    ASSERT_TRUE(readXml(xmlOf(guns), g2, why)) << why;
    EXPECT_EQ(g2, guns);
    controls c2;
    ASSERT_TRUE(readXml(xmlOf(layout), c2, why)) << why;
    EXPECT_EQ(c2, layout);
    settings s2;
    ASSERT_TRUE(readXml(xmlOf(s), s2, why)) << why;
    EXPECT_EQ(s2, s);
    for (Difficulty d : {Difficulty::easy, Difficulty::med, Difficulty::hard}) {
        Difficulty back = Difficulty::easy;
        ASSERT_TRUE(readXml(xmlOf(d), back, why));
        EXPECT_EQ(back, d);
    }
    // Through the key table's type visitor, as the save tool does it.
    for (const KeyInfo& k : keyTable) {
        // The visitor calls the lambda with a value of the C++ type that belongs to the key, and
        // decltype then makes an empty one of that type to read into. A type added to the table is
        // covered without a change here.
        visitKeyType(k.type, [&](auto value) {
            decltype(value) back{};
            EXPECT_TRUE(readXml(xmlOf(value), back, why)) << k.key << why;
            EXPECT_TRUE(back == value) << k.key;
        });
    }
}

TEST(RecordsXml, ReadsWhatAnOlderOrNewerVersionWrote) {
    // CRLF, BOM, namespaces swapped, a field added by a later version, fields missing.
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<settings "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n  <quality>1</quality>\r\n"
        "  <hdr>true</hdr>\r\n  <vibration>1</vibration>\r\n</settings>";
    // The unknown hdr field is skipped and the missing fields keep their defaults. For a bool, 1
    // is accepted as well as true.
    settings s;
    std::string why;
    ASSERT_TRUE(readXml(xml, s, why)) << why;
    EXPECT_EQ(s.quality, 1);
    EXPECT_TRUE(s.vibration);
    EXPECT_EQ(s.volume, settings{}.volume);  // missing: the record's default
    controls c;
    ASSERT_TRUE(readXml("<controls><jstick><size><x>5</x></size></jstick></controls>", c, why))
        << why;
    // Just x is given, so y stays 0. Missing parts are tolerated inside nested elements too, not
    // only at the top level.
    EXPECT_EQ(c.jstick.size, glm::vec2(5, 0));
    EXPECT_EQ(c.jumpT, controls{}.jumpT);
}

TEST(RecordsXml, Rejections) {
    std::string why;
    settings s;
    // The root element has to match the type being read, even when the document is otherwise well
    // formed.
    EXPECT_FALSE(readXml("<controls />", s, why));
    // 99999999999 is too large for an int. It must be rejected with a message that names the
    // field, not cut down to some other number.
    EXPECT_FALSE(readXml("<settings><quality>99999999999</quality></settings>", s, why));
    EXPECT_NE(why.find("quality"), std::string::npos);
    Difficulty d;
    // An enum is read by its exact name: neither a longer spelling nor the number of the value is
    // accepted.
    EXPECT_FALSE(readXml("<Difficulty>medium</Difficulty>", d, why));
    EXPECT_FALSE(readXml("<Difficulty>1</Difficulty>", d, why));
    GundataList g;
    EXPECT_FALSE(
        readXml("<ArrayOfGundata><Gundata><isx6>maybe</isx6></Gundata></ArrayOfGundata>", g, why));
    // In a list the message gives the index of the entry as well as the field, so a bad record can
    // be found among many.
    EXPECT_NE(why.find("Gundata[0]: isx6"), std::string::npos) << why;
}

TEST(RecordsXml, DefaultsFollowTheSpecRanges) {
    const GundataList guns = defaultWeaponList();
    ASSERT_EQ(guns.size(), shopGunNames.size());
    for (std::size_t i = 0; i < guns.size(); ++i) {
        EXPECT_EQ(guns[i].gunname, shopGunNames[i]);
        // Comparing with an entry that sets nothing but the name proves that all other fields keep
        // their defaults.
        EXPECT_EQ(guns[i], (Gundata{.gunname = std::string(shopGunNames[i])}));
    }
    const settings s = defaultSettings();
    EXPECT_TRUE(s.quality >= 0 && s.quality <= 3);
    EXPECT_GE(s.fps, 1);
    EXPECT_TRUE(s.volume >= 0 && s.volume <= 10);
    const controls c = defaultControls();
    for (float t : {c.jstickT, c.jumpT, c.crouchT, c.shootT, c.shoot2T, c.aimT, c.changeT,
                    c.reloadT, c.actionT, c.runT, c.meleeT})
        EXPECT_TRUE(t >= 0 && t <= 1);
    GundataList list = defaultWeaponList();
    // The lookup takes the name of a spawned object, not the plain gun name:
    // "NewGun_Sniper(Clone)" finds "Sniper", while the same text without "(Clone)" gives null.
    ASSERT_NE(findGundata(list, "NewGun_Sniper(Clone)"), nullptr);
    EXPECT_EQ(findGundata(list, "NewGun_Sniper(Clone)")->gunname, "Sniper");
    EXPECT_EQ(findGundata(list, "NewGun_Sniper"), nullptr);
}

}  // namespace
}  // namespace ob::game
