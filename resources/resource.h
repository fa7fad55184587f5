// Resource numbers of the program LichVantor.exe.
#ifndef LV_RESOURCE_H
#define LV_RESOURCE_H

#include "win_resource.h"  // IDS_ERROR_CAPTION (207), "Có lỗi"

// Strings.
#define IDS_TITLE 1           // "Lịch Vantor 3.0"
#define IDS_CLASS 2           // "LICHVANTOR"
#define IDS_CHON 103          // "Chọn"
#define IDS_KHONG 104         // "Không"
#define IDS_MUCCHON 105       // "Mục chọn"
#define IDS_CHONNHANH 106     // "Chọn nhanh"
#define IDS_TROVE 107         // "Trở về"
#define IDS_ABOUT_VERSION 200 // About box lines
#define IDS_ABOUT_AUTHOR 201
#define IDS_ABOUT_RIGHTS 202
#define IDS_ABOUT_UPDATES 203
#define IDS_ABOUT_WEB 204
#define IDS_TODAY_KEY 205     // "Hôm nay"
#define IDS_ALMANAC_KEY 206   // "Lịch vạn sự"
#define IDS_NO_MENU 208       // "Không tạo được menu"
#define IDS_ALMANAC_TITLE 209 // "Lịch vạn sự"
#define IDS_FILE_NOT_READABLE 210 // "Không đọc được file %s"
#define IDS_NOT_A_FILE 211        // "%s không phải là file"
#define IDS_FILE_TOO_LARGE 212    // "File %s quá lớn"
#define IDS_FILE_READ_ERROR 213   // "Lỗi khi đọc file %s"
#define IDS_NO_BROWSER 214    // "Unable to Launch Browser"
#define IDS_BROWSER_CAPTION 215  // "Browser Control Problem:"
#define IDS_ABOUT_TITLE 216   // "About ..."
#define IDS_FILE_NOT_FOUND 217    // "Không tìm thấy file "
#define IDS_ABOUT_TAGLINE 218     // the tagline beside the About box logo

// Icon, accelerators, menus, soft-key bars.
#define IDI_APP 101
#define IDR_ACCEL 2
#define IDR_MAINBAR 102       // soft-key bar of the main window
#define IDM_MAIN 102          // the "Mục chọn" popup
#define IDR_BACKBAR 137       // one key "Trở về"

// Dialogs.
#define IDD_DAYVIEW 130
#define IDD_MONTHPANEL 134
#define IDD_EMPTY 143

// The almanac window's soft-key bar and its "Mục chọn" popup.
#define IDR_ALMANACBAR 159
#define IDM_ALMANAC_MENU 159

// Bitmaps.
#define IDB_MOON 131
#define IDB_SUN 132
#define IDB_GLOBE 133
#define IDB_LOGO 138

// Commands.
#define IDM_LEFTKEY 40000
#define IDM_MENUKEY 40001
#define IDM_EXIT 40002
#define IDM_CTRL_A 40003
#define IDM_ALMANAC 40011
#define IDM_ASTRONOMY 40012
#define IDM_HISTORY 40013
#define IDM_DIRECTIONS 40014
#define IDM_LOBAN 40015
#define IDM_HOROSCOPE 40016
#define IDM_NINESTARS 40017
#define IDM_SIXTYYEARS 40018
#define IDM_GENEALOGY 40019
#define IDM_ELEGY 40020
#define IDM_BIORHYTHM 40021
#define IDM_REMINDERS 40022
#define IDM_DIARY 40023
#define IDM_ABOUT 40024
#define IDM_OPTIONS 40025
#define IDM_PROFILE 40026
#define IDM_CONVERT 40029
#define IDM_AL_TODAY 40073
#define IDM_AL_COMMENTARY 40080
#define IDM_AL_BUILDING 40084
#define IDM_AL_MARRIAGE 40085
#define IDM_AL_OPENING 40086
#define IDM_AL_BURIAL 40087
#define IDM_AL_TRAVEL 40088
#define IDM_AL_FOCUS_GRID 40090
#define IDM_AL_FOCUS_HTML 40091
#define IDM_AL_WORSHIP 40092
#define IDM_AL_TRADE 40093

// The astronomical calendar "Lịch thiên văn" (command 40012): its header
// dialog, soft-key bar and "Mục chọn" popup, commands and strings.
#define IDD_ASTROHEADER 400
#define IDR_ASTROBAR 401
#define IDM_ASTRO_MENU 401
#define IDM_AS_TODAY 40400
#define IDM_AS_PHASES 40401
#define IDM_AS_TERMS 40402
#define IDM_AS_MONTH 40403
#define IDM_AS_PICK_YEAR 40404
#define IDM_AS_PICK_MONTH 40405
#define IDS_ASTRO_TITLE 400        // "Lịch thiên văn"
#define IDS_ASTRO_TAB_PHASES 401   // "Tuần trăng"
#define IDS_ASTRO_TAB_TERMS 402    // "Tiết khí"
#define IDS_ASTRO_TAB_MONTH 403    // "Nhật nguyệt"
#define IDS_ASTRO_YEAR 404         // "NĂM %d"
#define IDS_ASTRO_MONTH 405        // "THÁNG %d"
// Reminders: the list window (template 143, list control 6000), the editor
// (template 157), their soft-key bar and menu 158, the list's pictures 156.
#define IDD_REMINDER 157
#define IDR_REMINDERBAR 158
#define IDM_REMINDER_MENU 158
#define IDB_REMINDER_IMAGES 156
#define IDC_REMINDER_LIST 6000
#define IDC_RE_TITLE_LABEL 1010
#define IDC_RE_PLACE_LABEL 1011
#define IDC_RE_DAY_LABEL 1012
#define IDC_RE_MONTH_LABEL 1014
#define IDC_RE_PLACE 1017
#define IDC_RE_DAY 1018
#define IDC_RE_MONTH 1019
#define IDC_RE_DAYS_BEFORE 1020
#define IDC_RE_TIME 1021
#define IDC_RE_TYPE 1022
#define IDC_RE_TITLE 1023
#define IDC_RE_LUNAR 1024
#define IDC_RE_PREV 1025
#define IDC_RE_NEXT 1026
#define IDC_RE_NOTE 1027
#define IDC_RE_TIME_LABEL 1028
#define IDC_RE_BEFORE_LABEL 1029
#define IDC_RE_DAYS_LABEL 1030
#define IDC_RE_TYPE_LABEL 1031
#define IDM_CLOSE_TOOL 40031
#define IDM_RE_ADD 40059
#define IDM_RE_DELETE 40060
#define IDM_RE_OPEN 40061
#define IDM_RE_SORT_TITLE 40062
#define IDM_RE_SORT_DATE 40063
#define IDM_RE_SORT_PLACE 40064
#define IDM_RE_SORT_TYPE 40065
#define IDM_RE_SAVE 40068
#define IDM_RE_REDO 40069
#define IDS_REMINDERS_TITLE 325       // "Lịch lễ hội, lịch nhắn"
#define IDS_REMINDER_EDITOR_TITLE 326 // "Lịch nhắn"
#define IDS_ALARMS_SET 327            // "Đã thiết lập %d thông báo"
#define IDS_OK_CAPTION 328            // "OK"
#define IDS_MENUBAR_FAILED 329        // "SHCreateMenuBar Failed"
#define IDS_ERROR_EN_CAPTION 330      // "Error"
#define IDS_REMINDERS_NOT_SAVED 331   // "Không lưu được file %s"
#define IDS_TYPE_HOLIDAY 332          // "Ngày lễ", then the three other types
#define IDS_TYPE_FESTIVAL 333
#define IDS_TYPE_MEMORIAL 334
#define IDS_TYPE_APPOINTMENT 335
#define IDS_ALARM_LUNAR_DATE 336      // "Ngày %02d/%02d âm lịch"
#define IDS_REMINDER_FILE 337         // "lichnhan.dat"

// Controls and timers.
#define IDC_PICKLIST 6003
#define IDT_CLOCK 1054

// The divination tools: the sixty-year table (on IDD_EMPTY), Bát trạch,
// Cửu diệu and the Lỗ Ban ruler.
#define IDD_CUUDIEU 144       // "Hạn theo Cửu diệu"
#define IDD_LOBAN 166         // "Thước Lỗ Ban"
#define IDD_BATTRACH 167      // "Bát trạch"
#define IDR_HOAGIAPBAR 145    // the sixty-year table's soft keys
#define IDM_HOAGIAP_MENU 145  // and its "Mục chọn" popup
#define IDB_ELEMENTS 144      // five 16x16 element squares
#define IDB_CUUDIEU 170       // the nine star figures, 170-178
#define IDM_HG_COMMENTARY 40054
#define IDM_HG_COMPARE 40055
#define IDM_HG_MARK 40057
#define IDC_HOAGIAP_LIST 6000
#define IDC_BT_MALE 1006
#define IDC_BIRTHDATE 1007    // the birth-date pickers of Bát trạch and Cửu diệu
#define IDC_CD_VIEWDATE 1009
#define IDC_CD_MALE 1014
#define IDC_CD_FEMALE 1015
#define IDC_CD_STAR 1016
#define IDC_CD_TEXT 1017
#define IDC_LB_RULER 1007
#define IDC_LB_LENGTH 1051
#define IDC_LB_SPIN 1054
#define IDS_HOAGIAP_TITLE 350    // "Lục thập hoa giáp"
#define IDS_HG_COL_YEARS 351     // the table's four column titles
#define IDS_HG_COL_CANCHI 352
#define IDS_HG_COL_ELEMENT 353
#define IDS_HG_COL_TRIGRAM 354
#define IDS_LOBAN_NEGATIVE 355   // lengths the ruler cannot be read at
#define IDS_LOBAN_MALFORMED 356
#define IDS_LOBAN_TOO_LARGE 357
// The biorhythm chart "Nhịp sinh học" (dialog 141, soft keys and menu 142)
// and its cycle-tracking options (dialog 168, soft keys and menu 169).
#define IDD_BIORHYTHM 141
#define IDR_BIORHYTHMBAR 142
#define IDM_BIORHYTHM_MENU 142
#define IDD_BIOTRACKING 168
#define IDR_BIOTRACKINGBAR 169
#define IDM_BIOTRACKING_MENU 169
#define IDC_BIO_BIRTH1 1007       // date pickers of the chart
#define IDC_BIO_BIRTH2 1008
#define IDC_BIO_FROM 1009
#define IDC_BIO_READ 1013
#define IDC_BIO_BIRTH1_LABEL 1010 // their labels
#define IDC_BIO_BIRTH2_LABEL 1011
#define IDC_BIO_FROM_LABEL 1012
#define IDC_BIO_READ_LABEL 1014
#define IDC_BIO_PREVIOUS 1056     // the options dialog
#define IDC_BIO_AVERAGE 1057
#define IDC_BIO_TRACKING 1058
#define IDM_BIO_COMPARE 40043
#define IDM_BIO_NANGLUONG 40044
#define IDM_BIO_CAMXUC 40045
#define IDM_BIO_TRITUE 40046
#define IDM_BIO_TRUCGIAC 40047
#define IDM_BIO_THAMMY 40048
#define IDM_BIO_TAMLINH 40049
#define IDM_BIO_OPTIONS 40051
#define IDM_BIO_SAVE_INFO 40157
#define IDM_BIO_PASSWORD 40159
#define IDM_BIO_FIRST_DAY 40162
#define IDM_BIO_VIEW_DAYS 40163
#define IDM_BIO_VIEW_MONTH 40164
#define IDM_BIO_AVERAGE_DAYS 40166
#define IDS_BIO_BAD_AVERAGE 450   // "Số ngày trung bình của chu kỳ không hợp lệ"
#define IDS_BIO_NO_MENUBAR 451    // "SHCreateMenuBar Failed"
#define IDS_BIO_ERROR_CAPTION 452 // "Error"
#define IDS_BIO_NOT_SAVED 453     // "Không ghi được file %s"

// The Tử vi chart (command 40016): the chart window on IDD_EMPTY with soft
// keys and menu 164; the entry dialog "Nhập lá số" 162 with soft keys and
// menu 165, its saved-charts list 6000; strings 500-549.
#define IDD_TUVI_ENTRY 162
#define IDR_TUVIBAR 164
#define IDM_TUVI_MENU 164
#define IDR_TUVIENTRYBAR 165
#define IDM_TUVIENTRY_MENU 165
#define IDC_TV_MALE 1006
#define IDC_TV_BIRTH 1007
#define IDC_TV_FEMALE 1008
#define IDC_TV_NAME 1043
#define IDC_TV_LIST 6000
#define IDM_TV_ENTRY 40095
#define IDM_TV_VIEW_SUMMARY 40100
#define IDM_TV_VIEW_FIRST 40101    // 40101-40112: the palaces by role
#define IDM_TV_VIEW_LAST 40112
#define IDM_TV_READING_FIRST 40113 // 40113-40126: "Bình giải", no behaviour
#define IDM_TV_READING_LAST 40126
#define IDM_TV_FULLSCREEN 40141
#define IDM_TV_NEW 40149
#define IDM_TV_SAVE 40151
#define IDM_TV_DELETE 40152
#define IDM_TV_ADD 40153
#define IDM_TV_FOCUS_HTML 40154
#define IDM_TV_FOCUS_GRID 40155
#define IDS_TUVI_TITLE 500          // "Lá số tử vi"
#define IDS_TUVI_ENTRY_TITLE 501    // "Nhập lá số"
#define IDS_TUVI_COL_NAME 502       // "Họ tên"
#define IDS_TUVI_COL_BIRTH 503      // "Ngày sinh"
#define IDS_TUVI_FILE 504           // "lasotuvi.dat"
#define IDS_TUVI_NOT_SAVED 505      // "Không lưu được file %s"
#define IDS_TUVI_ERROR_CAPTION 506  // "ERROR"
#define IDS_TUVI_CYCLE_FILE 507     // "60hoagiap.dat"
#define IDS_TUVI_STAR_FILE 508      // "saotuvi.dat"

// Service requests and the personal profile: the profile dialog
// "Thông tin cá nhân" (139) with its soft keys and menu 140, the
// confirmation dialog "Thông báo" (160) with its soft keys 136.
#define IDD_USERINFO 139
#define IDR_USERINFOBAR 140
#define IDM_USERINFO_MENU 140
#define IDD_SERVICE_CONFIRM 160
#define IDR_SERVICEBAR 136
#define IDC_UI_NAME 1002
#define IDC_UI_ADDRESS 1003
#define IDC_UI_COMPANY 1004
#define IDC_UI_PHONE 1005
#define IDC_UI_EMAIL 1006
#define IDC_UI_BIRTH 1007
#define IDC_UI_MALE 1008
#define IDC_SV_FROM_LABEL 1010
#define IDC_SV_TO_LABEL 1011
#define IDC_SV_TEXT 1035
#define IDC_SV_FROM 1037
#define IDC_SV_TO 1038
#define IDM_UI_REGISTER 40039
#define IDM_UI_RELOAD 40040
#define IDM_UI_SAVE 40042
#define IDS_UI_NOT_SAVED 460      // "Không lưu được thông tin cá nhân vào file %s"
#define IDS_UI_NO_NAME 461        // the account request needs a name
#define IDS_UI_NO_EMAIL 462       // ... an e-mail
#define IDS_UI_BAD_EMAIL 463      // ... an e-mail the operator can answer
#define IDS_UI_NO_MENUBAR 464     // "SHCreateMenuBar Failed"
#define IDS_UI_ERROR_CAPTION 465  // "Error"

#endif  // LV_RESOURCE_H
