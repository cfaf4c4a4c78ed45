// The private-profile functions of KERNEL over the layer's ProfileStore. A
// write that fails returns 0 and shows nothing, as Windows' does: the
// application knows what it was saving and tells the user in its own words,
// asking GetLastProfileWriteError for the reason. HoldProfileWrites opens a
// batch that the flush of Windows 3.1, WritePrivateProfileString(NULL, NULL,
// NULL, file), writes to the disk in one replacement of the file.
#include <win16/windows.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "win16/kernel/profile.h"

namespace {

std::optional<std::string_view> optionalText(LPCSTR text) {
    return text ? std::optional<std::string_view>(text) : std::nullopt;
}

std::string reasonText(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return "permesso negato";
        case EROFS: return "il disco è di sola lettura"_cp;
        case ENOSPC: return "il disco è pieno"_cp;
        case EFBIG: return "il file ha raggiunto la dimensione massima concessa";
        case EDQUOT: return "lo spazio concesso sul disco è esaurito"_cp;
        case EISDIR: return "al posto del file c'è una cartella"_cp;
        case ENOENT:
        case ENOTDIR: return "la cartella non esiste";
        case ENAMETOOLONG: return "il nome è troppo lungo"_cp;
        case EIO: return "errore di lettura o scrittura sul disco";
        default: return "errore di sistema n. " + std::to_string(error);
    }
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
    win16::ProfileStore& store = win16::profileStore();
    // All three names NULL flushes the writes that HoldProfileWrites kept in memory.
    if (!lpszSection) return !lpszEntry && !lpszString && store.flush(lpszFilename) ? 1 : 0;
    return store.writeString(lpszSection, optionalText(lpszEntry), optionalText(lpszString), lpszFilename) ? 1 : 0;
}

void HoldProfileWrites(LPCSTR lpszFilename) {
    if (lpszFilename) win16::profileStore().hold(lpszFilename);
}

int GetLastProfileWriteError(LPSTR lpszReason, int cbReason) {
    if (!lpszReason || cbReason <= 0) return 0;
    const int error = win16::profileStore().lastWriteError();
    const std::string reason = error != 0 ? reasonText(error) : std::string();
    const std::size_t count = std::min(reason.size(), static_cast<std::size_t>(cbReason - 1));
    reason.copy(lpszReason, count);
    lpszReason[count] = '\0';
    return static_cast<int>(count);
}
