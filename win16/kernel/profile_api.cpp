// The private-profile functions of KERNEL over the layer's ProfileStore.
#include <win16/windows.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "win16/kernel/codepage.h"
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
        case EDQUOT: return "lo spazio concesso sul disco è esaurito"_cp;
        case EISDIR: return "al posto del file c'è una cartella"_cp;
        case ENOENT:
        case ENOTDIR: return "la cartella non esiste";
        case ENAMETOOLONG: return "il nome è troppo lungo"_cp;
        case EIO: return "errore di lettura o scrittura sul disco";
        default: return "errore di sistema n. " + std::to_string(error);
    }
}

// The application goes on without the data it could not keep (as it is
// written to); the user hears of it the first time, on the screen and on
// the standard error, so that a data file beside a program installed where
// no user may write is not lost in silence.
void tellWriteFailure(std::string_view path, int error) {
    const std::string text = "Impossibile salvare i dati in " + std::string(path) + ": " + reasonText(error) + ".";
    std::fprintf(stderr, "kalto: %s\n", win16::cp1252ToUtf8(text).c_str());
    MessageBox(GetActiveWindow(), text.c_str(), "Kalto", MB_OK | MB_ICONEXCLAMATION);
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
    win16::ProfileStore& store = win16::profileStore();
    if (store.writeString(lpszSection, optionalText(lpszEntry), optionalText(lpszString), lpszFilename)) return 1;
    if (store.firstFailureToTell()) tellWriteFailure(lpszFilename, store.lastWriteError());
    return 0;
}
