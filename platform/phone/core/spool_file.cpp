#include "spool_file.h"

#include <cstdio>

namespace phone {
namespace {

constexpr size_t kMaxShortDigits = 6;
constexpr char kHeaderEnd[] = "\n\n";

void Append(std::vector<uint8_t>& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

}  // namespace

std::optional<Destination> ParseDestination(const std::u16string& address) {
    size_t i = 0;
    bool plus = !address.empty() && address[0] == u'+';
    if (plus) i = 1;
    std::string digits;
    for (; i < address.size(); ++i) {
        char16_t c = address[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        digits.push_back(static_cast<char>(c));
    }
    if (digits.empty() || digits.size() > kMaxNumberDigits) return std::nullopt;
    NumberKind kind = plus                                  ? NumberKind::kInternational
                      : digits.size() <= kMaxShortDigits ? NumberKind::kShort
                                                          : NumberKind::kNational;
    return Destination{digits, kind};
}

std::vector<uint8_t> BuildSpoolFile(const Destination& destination, const std::u16string& text) {
    std::vector<uint8_t> out;
    switch (destination.kind) {
    case NumberKind::kShort: Append(out, "To: s" + destination.digits + "\n"); break;
    case NumberKind::kInternational: Append(out, "To: " + destination.digits + "\n"); break;
    case NumberKind::kNational: Append(out, "To: " + destination.digits + "\nTo_TOA: National\n"); break;
    }
    Append(out, "Alphabet: UCS2\n\n");
    for (char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c >> 8));
        out.push_back(static_cast<uint8_t>(c & 0xFF));
    }
    return out;
}

std::optional<SpooledMessage> ReadSpoolFile(const std::vector<uint8_t>& bytes) {
    std::string all(bytes.begin(), bytes.end());
    size_t end = all.find(kHeaderEnd);
    if (end == std::string::npos) return std::nullopt;
    std::string header = all.substr(0, end + 1);
    SpooledMessage m;
    bool ucs2 = false;
    size_t at = 0;
    while (at < header.size()) {
        size_t nl = header.find('\n', at);
        std::string line = header.substr(at, nl - at);
        if (line.rfind("To: ", 0) == 0) m.to = line.substr(4);
        if (line == "Alphabet: UCS2") ucs2 = true;
        at = nl + 1;
    }
    size_t body = end + 2;
    if (m.to.empty() || !ucs2 || (bytes.size() - body) % 2 != 0) return std::nullopt;
    for (size_t i = body; i + 1 < bytes.size(); i += 2)
        m.text.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
    return m;
}

std::u16string SpoolFileName(const SpoolStamp& s, uint32_t process, uint32_t serial) {
    char name[80];
    std::snprintf(name, sizeof name, "lichvantor-%04d%02d%02d-%02d%02d%02d-%lu-%lu", s.year, s.month, s.day, s.hour,
                  s.minute, s.second, static_cast<unsigned long>(process), static_cast<unsigned long>(serial));
    std::u16string out;
    for (const char* p = name; *p; ++p) out.push_back(static_cast<char16_t>(*p));
    return out;
}

std::u16string PendingNameOf(const std::u16string& finalName) { return finalName + u".LOCK"; }

}  // namespace phone
