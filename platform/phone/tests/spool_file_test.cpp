/*
 * Checks the spool file format in memory, without touching a disk. A number goes through
 * ParseDestination, its result and a text through BuildSpoolFile, and the bytes are compared
 * literally or handed back to ReadSpoolFile. Literal bytes pin the format itself, while the round
 * trip shows only that writer and reader agree. The file names are checked apart from the
 * contents.
 */
#include "spool_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keeps everything up to and including the empty line. Without one, npos + 2 wraps round to 1, so
// a single character is returned and the comparison fails.
std::string Header(const std::vector<uint8_t>& bytes) {
    std::string all(bytes.begin(), bytes.end());
    return all.substr(0, all.find("\n\n") + 2);
}

// An invalid address has a null header, which is never compared because nothing is built for it.
struct DestinationCase {
    const char16_t* address;
    bool valid;
    const char* header;  // the spool file's header for a valid one
    const char* why;
};

// The cases sit on the limits: six digits still get the s mark, and 21 digits are refused.
const DestinationCase kDestinations[] = {
    {u"8276", true, "To: s8276\nAlphabet: UCS2\n\n", "a service short number is marked with s"},
    {u"123456", true, "To: s123456\nAlphabet: UCS2\n\n", "six digits are still a short number"},
    {u"0900000000", true, "To: 0900000000\nTo_TOA: National\nAlphabet: UCS2\n\n",
     "a mobile number with its leading 0 is national"},
    {u"+84912345678", true, "To: 84912345678\nAlphabet: UCS2\n\n", "international: the + is dropped"},
    {u"", false, nullptr, "no number"},
    {u"+", false, nullptr, "a + without digits"},
    {u" 8276", false, nullptr, "a space (a number padded to a width)"},
    {u"8276\nTo: 113", false, nullptr, "a line break would add a header line"},
    {u"82a6", false, nullptr, "a letter"},
    {u"8+276", false, nullptr, "a + inside"},
    {u"123456789012345678901", false, nullptr, "21 digits"},
};

TEST(SpoolFile, DestinationsAndTheirHeaders) {
    for (const DestinationCase& c : kDestinations) {
        std::optional<phone::Destination> d = phone::ParseDestination(c.address);
        // Checked before d is used; a mismatch ends the whole test, so later cases are not run.
        ASSERT_EQ(d.has_value(), c.valid) << c.why;
        if (d) {
            EXPECT_EQ(Header(phone::BuildSpoolFile(*d, u"x")), c.header) << c.why;
        }
    }
}

TEST(SpoolFile, TextIsBigEndianUcs2AfterTheHeaderWithoutTerminator) {
    // "Lịch" has U+1ECB, a character of no 8-bit code page.
    std::vector<uint8_t> bytes = phone::BuildSpoolFile(*phone::ParseDestination(u"8276"), u"L\u1ECBch A");
    std::string header = "To: s8276\nAlphabet: UCS2\n\n";
    // Two bytes per character, high byte first: 1E CB is U+1ECB, and the last pair, 00 41, is the
    // A with no 00 00 after it.
    const uint8_t text[] = {0x00, 0x4C, 0x1E, 0xCB, 0x00, 0x63, 0x00, 0x68, 0x00, 0x20, 0x00, 0x41};
    std::vector<uint8_t> expected(header.begin(), header.end());
    expected.insert(expected.end(), std::begin(text), std::end(text));
    EXPECT_EQ(bytes, expected);
}

TEST(SpoolFile, ReadsBackWhatItWrote) {
    const std::u16string text = u"VTS DK 0912345678 1 1980-05-20#08:30 a@b.vn Nguy\u1EC5n V\u0103n A";
    std::optional<phone::SpooledMessage> m =
        phone::ReadSpoolFile(phone::BuildSpoolFile(*phone::ParseDestination(u"0900000000"), text));
    ASSERT_TRUE(m);
    // The national form has an extra To_TOA line in its header, which must not disturb the number
    // read back.
    EXPECT_EQ(m->to, "0900000000");
    EXPECT_EQ(m->text, text);

    // A file that ends right after its header is a valid message with no text. The s mark stays
    // part of the number read back.
    std::optional<phone::SpooledMessage> empty = phone::ReadSpoolFile(phone::BuildSpoolFile(*phone::ParseDestination(u"8176"), u""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->to, "s8176");
    EXPECT_EQ(empty->text, u"");
}

TEST(SpoolFile, RefusesWhatIsNotASpoolFile) {
    auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    EXPECT_FALSE(phone::ReadSpoolFile(bytes("To: s8276\nAlphabet: UCS2\n")));       // no empty line
    EXPECT_FALSE(phone::ReadSpoolFile(bytes("To: s8276\n\nHello")));                // 8-bit text
    EXPECT_FALSE(phone::ReadSpoolFile(bytes("Alphabet: UCS2\n\n\0A")));             // no destination
    // The explicit length keeps the zero byte, at which a plain literal would end: 23 bytes of
    // header and empty line plus one byte of text, half a character.
    EXPECT_FALSE(phone::ReadSpoolFile(bytes(std::string("To: s1\nAlphabet: UCS2\n\n\0", 24))));  // odd text
}

TEST(SpoolFile, NamesAreUniquePerProcessAndSerialAndPendingNamesAreLockNames) {
    // The one-digit month, hour, minute and second show the zero padding: 8, 5, 9 becomes 080509.
    phone::SpoolStamp stamp{2007, 1, 10, 8, 5, 9};
    EXPECT_EQ(phone::SpoolFileName(stamp, 1234, 7), u"lichvantor-20070110-080509-1234-7");
    // With the same second and process, the serial alone must tell two names apart; below, the
    // process number alone must.
    EXPECT_NE(phone::SpoolFileName(stamp, 1234, 7), phone::SpoolFileName(stamp, 1234, 8));
    EXPECT_NE(phone::SpoolFileName(stamp, 1234, 7), phone::SpoolFileName(stamp, 1235, 7));
    // The gateway passes over every name ending in ".LOCK".
    EXPECT_EQ(phone::PendingNameOf(u"lichvantor-20070110-080509-1234-7"), u"lichvantor-20070110-080509-1234-7.LOCK");
}

}  // namespace
