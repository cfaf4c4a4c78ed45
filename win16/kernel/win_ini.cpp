// WIN.INI as Windows programs read it with GetProfileString and
// GetProfileInt. There is no such file here: its [intl] section holds what
// this desktop's locale says (LC_NUMERIC's decimal point and thousands
// separator, as sDecimal and sThousand), and every other key is absent, so
// the caller's default is the answer.
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "win16/kernel.h"

#include "win16/kernel/codepage.h"

namespace {

// The locale's text for item, in Windows-1252; what the page lacks is left out.
std::optional<std::string> numericItem(nl_item item) {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (!loc) return std::nullopt;
    const std::string text = nl_langinfo_l(item, loc);
    freelocale(loc);
    std::string out;
    for (char32_t u : win16::utf8ToCodepoints(text))
        if (auto c = win16::unicodeToCp1252(u)) out += *c;
    return out;
}

std::optional<std::string> intlValue(LPCSTR key) {
    if (!key) return std::nullopt;
    if (strcasecmp(key, "sDecimal") == 0) {
        auto d = numericItem(RADIXCHAR);
        return d && !d->empty() ? d : std::nullopt;
    }
    if (strcasecmp(key, "sThousand") == 0) return numericItem(THOUSEP);
    return std::nullopt;
}

}  // namespace

int GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                     int cbReturnBuffer) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0) return 0;
    std::optional<std::string> value;
    if (lpszSection && strcasecmp(lpszSection, "intl") == 0) value = intlValue(lpszEntry);
    const std::string text = value ? *value : std::string(lpszDefault ? lpszDefault : "");
    const size_t n = std::min(text.size(), size_t(cbReturnBuffer - 1));
    std::memcpy(lpszReturnBuffer, text.data(), n);
    lpszReturnBuffer[n] = '\0';
    return int(n);
}

UINT GetProfileInt(LPCSTR, LPCSTR, int nDefault) { return UINT(WORD(nDefault)); }
