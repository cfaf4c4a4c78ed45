// The private-profile functions of KERNEL over the layer's ProfileStore.
#include <win16/windows.h>

#include <optional>
#include <string_view>

#include "win16/kernel/profile.h"

namespace {

std::optional<std::string_view> optionalText(LPCSTR text) {
    return text ? std::optional<std::string_view>(text) : std::nullopt;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename) {
    if (!lpszSection || !lpszEntry || !lpszFilename) return static_cast<UINT>(nDefault);
    return static_cast<UINT>(win16::profileStore().getInt(lpszSection, lpszEntry, nDefault, lpszFilename));
}

int GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            int cbReturnBuffer, LPCSTR lpszFilename) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0) return 0;
    if (!lpszSection) {
        // Listing the sections is not part of this platform: an empty list.
        lpszReturnBuffer[0] = '\0';
        if (cbReturnBuffer > 1) lpszReturnBuffer[1] = '\0';
        return 0;
    }
    return win16::profileStore().getString(lpszSection, optionalText(lpszEntry), lpszDefault ? lpszDefault : "",
                                           lpszReturnBuffer, cbReturnBuffer, lpszFilename ? lpszFilename : "");
}

BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename) {
    if (!lpszFilename) return 0;
    // All three names NULL asks to flush a write cache; every write here already reached the disk.
    if (!lpszSection) return !lpszEntry && !lpszString;
    return win16::profileStore().writeString(lpszSection, optionalText(lpszEntry), optionalText(lpszString),
                                             lpszFilename)
               ? 1
               : 0;
}
