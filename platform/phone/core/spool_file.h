// The outbox of the device's text-message service: every message sent is
// handed to an SMS gateway on the host as one file of the outgoing spool of
// SMS Server Tools 3 (smsd). A file is a few header lines in 8-bit text,
// an empty line, and the message text:
//
//   To: s8276            a short number, marked with "s"
//   To: 84912345678      an international number, without its "+"
//   To: 0912345678       a national number, with
//   To_TOA: National     its type of address
//   Alphabet: UCS2
//   (empty line)
//   the text in 16-bit Unicode, big-endian, no terminator
//
// smsd takes any file of the folder except the ones whose name ends in
// ".LOCK" (its lock files), so a file is written under its final name plus
// ".LOCK" and renamed when complete: smsd never sees half a message.
#ifndef LV_PHONE_SPOOL_FILE_H
#define LV_PHONE_SPOOL_FILE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace phone {

enum class NumberKind {
    kShort,          // at most 6 digits: an operator's service number
    kInternational,  // "+" and digits
    kNational,       // 7 or more digits without "+"
};

struct Destination {
    std::string digits;  // the number without "+"
    NumberKind kind;
};

// The longest number accepted, in digits (E.164 allows 15; operators' own
// numbering a few more).
constexpr size_t kMaxNumberDigits = 20;

// The destination of an address text: an optional "+" then 1 to
// kMaxNumberDigits digits, nothing else (no spaces, no line breaks: the
// number becomes a header line). nullopt for anything else.
std::optional<Destination> ParseDestination(const std::u16string& address);

// The whole spool file for text sent to destination.
std::vector<uint8_t> BuildSpoolFile(const Destination& destination, const std::u16string& text);

// The message of a spool file this module wrote: its destination line's
// number (as written after "To: ") and its text. nullopt when the bytes are
// not such a file. For tests and for reading the outbox back.
struct SpooledMessage {
    std::string to;
    std::u16string text;
};
std::optional<SpooledMessage> ReadSpoolFile(const std::vector<uint8_t>& bytes);

struct SpoolStamp {
    int year, month, day, hour, minute, second;
};

// A file name unique to one sender process and one message of it:
// "lichvantor-YYYYMMDD-HHMMSS-<process>-<serial>" (ASCII, no extension:
// smsd reads any name).
std::u16string SpoolFileName(const SpoolStamp& stamp, uint32_t process, uint32_t serial);

// The name a file is written under before it takes its final name.
std::u16string PendingNameOf(const std::u16string& finalName);

}  // namespace phone

#endif  // LV_PHONE_SPOOL_FILE_H
