// sms.dll: the device's text-message service. Sending writes the message
// into the outbox folder as one spool file of the host's SMS gateway, under
// a pending name first and then renamed, so the gateway only ever sees
// complete messages.
#include "sms.h"

#include <string>
#include <vector>

#include "device_settings.h"
#include "handles.h"
#include "spool_file.h"
#include "text.h"

namespace {

std::vector<SMS_HANDLE> g_open;
SMS_HANDLE g_nextHandle = 1;
uint32_t g_serial = 0;

bool IsOpen(SMS_HANDLE h) {
    for (SMS_HANDLE o : g_open)
        if (o == h) return true;
    return false;
}

// Creates the folder and its missing parents; true when it exists after.
bool MakeFolders(const std::wstring& path) {
    DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    size_t cut = path.find_last_of(L"\\/");
    if (cut != std::wstring::npos && cut > 2 && !MakeFolders(path.substr(0, cut))) return false;
    return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

enum class Written { kOk, kNameTaken, kFailed };

// Writes bytes to a new file at path; on a failure no file is left.
Written WriteNewFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    win::OwnedHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                        nullptr));
    if (!file) return ::GetLastError() == ERROR_FILE_EXISTS ? Written::kNameTaken : Written::kFailed;
    DWORD written = 0;
    bool ok = ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && ::FlushFileBuffers(file.get());
    file.reset();
    if (!ok) ::DeleteFileW(path.c_str());
    return ok ? Written::kOk : Written::kFailed;
}

// Puts one message into the outbox: the pending file, then its final name.
bool SpoolMessage(const phone::Destination& destination, const std::u16string& text) {
    std::wstring folder = phone::ReadDeviceText(phone::kSmsOutboxValue);
    if (folder.empty()) folder = phone::kDefaultOutbox;
    if (!MakeFolders(folder)) return false;
    std::vector<uint8_t> bytes = phone::BuildSpoolFile(destination, text);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    phone::SpoolStamp stamp{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    // A name left by an earlier run of a process of the same number is
    // skipped, never replaced.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::u16string name = phone::SpoolFileName(stamp, ::GetCurrentProcessId(), ++g_serial);
        std::wstring finalPath = folder + L"\\" + win::Wide(name);
        std::wstring pendingPath = folder + L"\\" + win::Wide(phone::PendingNameOf(name));
        if (::GetFileAttributesW(finalPath.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        Written w = WriteNewFile(pendingPath, bytes);
        if (w == Written::kNameTaken) continue;
        if (w == Written::kFailed) return false;
        // Without MOVEFILE_REPLACE_EXISTING the rename never replaces a
        // message another sender put under that name meanwhile.
        if (::MoveFileExW(pendingPath.c_str(), finalPath.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
        DWORD error = ::GetLastError();
        ::DeleteFileW(pendingPath.c_str());
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

}  // namespace

SMS_API HRESULT WINAPI SmsOpen(LPCWSTR protocol, DWORD mode, SMS_HANDLE* handle, HANDLE* messageAvailableEvent) {
    if (!protocol || !handle) return E_INVALIDARG;
    if (messageAvailableEvent) *messageAvailableEvent = nullptr;
    if (lstrcmpW(protocol, SMS_MSGTYPE_TEXT) != 0 || mode != SMS_MODE_SEND) return E_INVALIDARG;
    if (phone::ReadDeviceDword(phone::kSmsRadioOffValue, 0) != 0) return SMS_E_RADIOUNAVAILABLE;
    *handle = g_nextHandle++;
    g_open.push_back(*handle);
    return S_OK;
}

SMS_API HRESULT WINAPI SmsSendMessage(SMS_HANDLE handle, const SMS_ADDRESS*, const SMS_ADDRESS* destination,
                                      const SYSTEMTIME*, const BYTE* data, DWORD dataSize, const BYTE*, DWORD,
                                      SMS_DATA_ENCODING, DWORD, SMS_MESSAGE_ID* messageId) {
    if (!IsOpen(handle)) return E_HANDLE;
    if (!destination || (!data && dataSize != 0) || dataSize % 2 != 0) return E_INVALIDARG;
    // The address field need not be terminated: read at most its length.
    std::u16string address;
    for (size_t i = 0; i < SMS_MAX_ADDRESS_LENGTH && destination->ptsAddress[i]; ++i)
        address.push_back(static_cast<char16_t>(destination->ptsAddress[i]));
    std::optional<phone::Destination> to = phone::ParseDestination(address);
    if (!to) return SMS_E_INVALIDADDRESS;
    if (phone::ReadDeviceDword(phone::kSmsRadioOffValue, 0) != 0) return SMS_E_RADIOUNAVAILABLE;
    if (phone::ReadDeviceDword(phone::kSmsSendFailsValue, 0) != 0) return SMS_E_SENDFAILED;
    std::u16string text;
    for (DWORD i = 0; i + 1 < dataSize; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    if (!SpoolMessage(*to, text)) return SMS_E_OUTBOXFAILED;
    if (messageId) *messageId = g_serial;
    return S_OK;
}

SMS_API HRESULT WINAPI SmsClose(SMS_HANDLE handle) {
    for (size_t i = 0; i < g_open.size(); ++i) {
        if (g_open[i] != handle) continue;
        g_open.erase(g_open.begin() + static_cast<std::ptrdiff_t>(i));
        return S_OK;
    }
    return E_HANDLE;
}
