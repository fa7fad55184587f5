#include "day_info.h"

#include <cstdio>

#include "json_output.h"
#include "utf.h"

namespace cli {

namespace {

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string LocalMomentIso(double localJd) {
    const tagSOLARTIME st = JD2ST(localJd, 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute);
    return buf;
}

}  // namespace

DayInfo ComputeDay(const Date& date, int hour, int minute, const Place& place) {
    DayInfo info{};
    tagLUNISOL& r = info.record;
    r.nYear = date.year;
    r.nMonth = date.month;
    r.nDay = date.day;
    r.nHour = hour;
    r.nMinute = minute;
    r.dTimeZone = place.timeZone;
    DoiAmDuong(&r, DA_RECOMPUTE_ALL);
    GetRiseSet(date.day, date.month, date.year, place.latitude, place.longitude, place.timeZone, 1,
               info.sunRise, info.sunSet);
    GetRiseSet(date.day, date.month, date.year, place.latitude, place.longitude, place.timeZone, 2,
               info.moonRise, info.moonSet);
    info.place = place;
    return info;
}

std::string CanChiName(int index) {
    return lv::ToUtf8(g_sCan[index % 10]) + " " + lv::ToUtf8(g_sChi[index % 12]);
}

std::string LunarMonthText(const tagLUNISOL& r) {
    // A leap month of 29 days is written without the space, as on the day view.
    const bool full = r.nLunarMonthDays == 30;
    const std::string n = std::to_string(r.nLunarMonth);
    if (r.bLeapMonth) return "Tháng " + n + (full ? "n (đ)" : "n(t)");
    return "Tháng " + n + (full ? " (đ)" : " (t)");
}

std::string TermMomentText(double localJd) {
    const tagSOLARTIME st = JD2ST(localJd, 0);
    return TwoDigits(st.wHour) + ":" + TwoDigits(st.wMinute) + " - " + TwoDigits(st.wDay) + "/" +
           TwoDigits(st.wMonth);
}

std::string HourText(double hours) {
    char16_t text[8];
    d2stime(hours, text);
    return lv::ToUtf8(text);
}

// "06:32-17:22"; a time that does not occur is "--:--", and the dash
// between the two is spaced then, so it does not run into its dashes
// ("10:40 - --:--", as the day view shows it).
std::string RiseSetText(double rise, double set) {
    const std::string from = HourText(rise), to = HourText(set);
    const bool missing = from == "--:--" || to == "--:--";
    return from + (missing ? " - " : "-") + to;
}

std::string FormatDayText(const DayInfo& day) {
    const tagLUNISOL& r = day.record;
    const int term = r.nMonth - 1;
    char solar[96];
    std::snprintf(solar, sizeof solar, "%s, %02d/%02d/%04d  %02d:%02d",
                  lv::ToUtf8(g_sThu[r.nDayOfWeek]).c_str(), r.nDay, r.nMonth, r.nYear, r.nHour,
                  r.nMinute);
    std::string out;
    out += "Dương lịch: " + std::string(solar) + "\n";
    out += "Âm lịch:    ngày " + std::to_string(r.nLunarDay) + " " + LunarMonthText(r) +
           (r.bLeapMonth ? " nhuận" : "") + "\n";
    out += "Năm " + CanChiName(r.nYearCanChi) + " · Kiến " + CanChiName(r.nMonthCanChi) +
           " · Ngày " + CanChiName(r.nDayCanChi) + "\n";
    out += "Giờ " + CanChiName(r.nHourCanChi) + " · " + lv::ToUtf8(g_sHoangDao[r.nHoangDao]) +
           " · " + lv::ToUtf8(g_sLucNham[r.nLucNham]) + "\n";
    out += "Trực " + lv::ToUtf8(g_sTruc[r.nTruc]) + " · Sao " + lv::ToUtf8(g_s28[r.nMansion]) + "\n";
    out += lv::ToUtf8(g_sTietKhi[term]) + ": " + TermMomentText(r.dTietKhi[term]) + "\n";
    out += lv::ToUtf8(g_sTrungKhi[term]) + ": " + TermMomentText(r.dTrungKhi[term]) + "\n";
    out += "Mặt trời:  " + RiseSetText(day.sunRise, day.sunSet) + "\n";
    out += "Mặt trăng: " + RiseSetText(day.moonRise, day.moonSet) + "\n";
    return out;
}

std::string FormatDayJson(const DayInfo& day) {
    const tagLUNISOL& r = day.record;
    const int term = r.nMonth - 1;
    char date[16], time[8];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.nYear, r.nMonth, r.nDay);
    std::snprintf(time, sizeof time, "%02d:%02d", r.nHour, r.nMinute);
    Json doc;
    doc["date"] = date;
    doc["time"] = time;
    doc["weekday"] = lv::ToUtf8(g_sThu[r.nDayOfWeek]);
    doc["lunar"] = {{"day", r.nLunarDay},
                    {"month", r.nLunarMonth},
                    {"leap", r.bLeapMonth != 0},
                    {"monthDays", r.nLunarMonthDays},
                    {"text", LunarMonthText(r)}};
    doc["canChi"] = {{"hour", CanChiName(r.nHourCanChi)},
                     {"day", CanChiName(r.nDayCanChi)},
                     {"month", CanChiName(r.nMonthCanChi)},
                     {"year", CanChiName(r.nYearCanChi)}};
    doc["truc"] = lv::ToUtf8(g_sTruc[r.nTruc]);
    doc["mansion"] = lv::ToUtf8(g_s28[r.nMansion]);
    doc["hoangDao"] = lv::ToUtf8(g_sHoangDao[r.nHoangDao]);
    doc["lucNham"] = lv::ToUtf8(g_sLucNham[r.nLucNham]);
    doc["terms"] = Json::array({Json{{"name", lv::ToUtf8(g_sTietKhi[term])}, {"time", LocalMomentIso(r.dTietKhi[term])}},
                                Json{{"name", lv::ToUtf8(g_sTrungKhi[term])}, {"time", LocalMomentIso(r.dTrungKhi[term])}}});
    doc["sun"] = {{"rise", HourText(day.sunRise)}, {"set", HourText(day.sunSet)}};
    doc["moon"] = {{"rise", HourText(day.moonRise)}, {"set", HourText(day.moonSet)}};
    doc["place"] = {{"lat", day.place.latitude}, {"lon", day.place.longitude}, {"tz", day.place.timeZone}};
    return JsonText(doc);
}

}  // namespace cli
