// The private-profile functions of KERNEL over the layer's ProfileStore. A
// write that fails returns 0 and shows nothing, as Windows' does: the
// application knows what it was saving and tells the user in its own words,
// asking GetLastProfileWriteError for the reason. HoldProfileWrites opens a
// batch that the flush of Windows 3.1, WritePrivateProfileString(NULL, NULL,
// NULL, file), writes to the disk in one replacement of the file. A file that
// can't be read reads as a missing one; GetProfileReadError tells the
// application why. Where the user may not write a file's folder, the reads
// and writes go to the user's own copy, which GetProfileFileInUse names.
#include "win16/kernel.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "win16/kernel/profile.h"

namespace {

std::optional<std::string_view> optionalText(LPCSTR text) {
    return text ? std::optional<std::string_view>(text) : std::nullopt;
}

struct Reason {
    int error;
    const char* text;
};

// Every reason the profile functions can meet: those of open, read, write,
// fsync, rename, mkstemp, fchmod, stat, access and of following links, and
// the layer's own. A few errno names share a value on this system
// (EWOULDBLOCK and EAGAIN, ENOTSUP and EOPNOTSUPP, EDEADLOCK and EDEADLK):
// one row stands for both.
constexpr auto kReasons = std::to_array<Reason>({
    {EACCES, "permesso negato"},
    {EPERM, "permesso negato"},
    {EROFS, "il disco è di sola lettura"_cp},
    {ENOSPC, "il disco è pieno"_cp},
    {EDQUOT, "lo spazio concesso sul disco è esaurito"_cp},
    {EFBIG, "il file ha raggiunto la dimensione massima concessa"},
    {EOVERFLOW, "il file è troppo grande"_cp},
    {EISDIR, "al posto del file c'è una cartella"_cp},
    {win16::profile_reason::notAFile, "non è un file: al suo posto c'è un dispositivo o una coda"_cp},
    {win16::profile_reason::notText, "non è un testo che il programma legge: è in UTF-16"_cp},
    {ENOENT, "la cartella non esiste"},
    {ENOTDIR, "la cartella non esiste"},
    {ELOOP, "i collegamenti simbolici del percorso rimandano l'uno all'altro senza fine"},
    {ENAMETOOLONG, "il nome è troppo lungo"_cp},
    {EIO, "errore di lettura o scrittura sul disco"},
    {EUCLEAN, "il file system del disco è danneggiato"_cp},
    {EBADMSG, "il file system del disco è danneggiato"_cp},
    {ENXIO, "il dispositivo non è disponibile"_cp},
    {ENODEV, "il dispositivo non è disponibile"_cp},
    {ENOMEDIUM, "nel lettore non c'è il disco"_cp},
    {EBUSY, "il file è in uso"_cp},
    {ETXTBSY, "il file è in uso"_cp},
    {EAGAIN, "il file è occupato, riprovare"_cp},
    {EINTR, "l'operazione è stata interrotta"_cp},
    {ENOLCK, "il file è bloccato da un altro programma"_cp},
    {EDEADLK, "il file è bloccato da un altro programma"_cp},
    {EMFILE, "il programma ha troppi file aperti"},
    {ENFILE, "il sistema ha troppi file aperti"},
    {ENOMEM, "la memoria è esaurita"_cp},
    {EMLINK, "la cartella ha troppi collegamenti"},
    {ENOTEMPTY, "al posto del file c'è una cartella"_cp},
    {EEXIST, "non si trova un nome libero per il file temporaneo"},
    {EXDEV, "il file e la sua copia temporanea stanno su dischi diversi"},
    {EOPNOTSUPP, "il file system del disco non permette l'operazione"},
    {ENOSYS, "il file system del disco non permette l'operazione"},
    {EINVAL, "il file system del disco non permette l'operazione"},
    {EPIPE, "non è un file: al suo posto c'è un dispositivo o una coda"_cp},
    {ESTALE, "il file in rete non è più disponibile"_cp},
    {ETIMEDOUT, "il disco di rete non risponde"},
    {EHOSTDOWN, "il disco di rete non risponde"},
    {EHOSTUNREACH, "il disco di rete non risponde"},
    {ENOTCONN, "il disco di rete non è collegato"_cp},
    {ECONNRESET, "il collegamento con il disco di rete si è interrotto"_cp},
    {ENOLINK, "il collegamento con il disco di rete si è interrotto"_cp},
    {ECONNABORTED, "il collegamento con il disco di rete si è interrotto"_cp},
    {ENETDOWN, "la rete non è disponibile"_cp},
    {ENETUNREACH, "la rete non è disponibile"_cp},
    {EREMOTEIO, "errore di lettura o scrittura sul disco di rete"},
    {EBADF, "errore interno nell'uso del file"},
    {EFAULT, "errore interno nell'uso del file"},
    {ECANCELED, "l'operazione è stata annullata"_cp},
    {EKEYEXPIRED, "la chiave del disco cifrato non è disponibile"_cp},
    {ENOKEY, "la chiave del disco cifrato non è disponibile"_cp},
    {ERANGE, "il nome è troppo lungo"_cp},
});

// Copied as GetPrivateProfileString copies; the count copied.
int copyText(const std::string& text, LPSTR lpszBuffer, int cbBuffer) {
    if (!lpszBuffer || cbBuffer <= 0) return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(cbBuffer - 1));
    text.copy(lpszBuffer, count);
    lpszBuffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace

std::string win16::profileReasonText(int reason) {
    if (reason == 0) return {};
    const auto row =
        std::find_if(kReasons.begin(), kReasons.end(), [reason](const Reason& r) { return r.error == reason; });
    if (row != kReasons.end()) return row->text;
    // An errno this table has not met: still words, and the number for whoever looks into it.
    return "errore imprevisto del sistema (codice " + std::to_string(reason) + ")";
}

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
    return copyText(win16::profileReasonText(win16::profileStore().lastWriteError()), lpszReason, cbReason);
}

int GetProfileFileInUse(LPCSTR lpszFilename, LPSTR lpszPath, int cbPath) {
    if (!lpszPath || cbPath <= 0) return 0;
    const std::string inUse = lpszFilename && *lpszFilename ? win16::ProfileStore::fileInUse(lpszFilename) : "";
    return copyText(inUse, lpszPath, cbPath);
}

int GetProfileReadError(LPCSTR lpszFilename, LPSTR lpszReason, int cbReason) {
    if (!lpszReason || cbReason <= 0) return 0;
    const int error = lpszFilename && *lpszFilename ? win16::profileStore().readError(lpszFilename) : 0;
    return copyText(win16::profileReasonText(error), lpszReason, cbReason);
}
