// ICU's data library with no data in it. The game asks ICU only for capitals
// (engine/art/UpperCase.cpp), and case mapping lives in the common library
// itself (libicuuc's compiled-in tables), so the package carries this stub as
// libicudata instead of ICU's 30 MB of locale data. The layout is ICU's own
// for a data library: a header and a table of contents with no entries.
#include <unicode/udata.h>
#include <unicode/utypes.h>

#include <cstdint>

namespace {
struct EmptyIcuData {
    std::uint16_t headerSize;
    std::uint8_t magic1, magic2;
    UDataInfo info;
    char padding[8];
    std::uint32_t count, reserved;
    int nameAndData[4];
};
}  // namespace

extern "C" U_EXPORT const EmptyIcuData U_ICUDATA_ENTRY_POINT = {
    32,
    0xda,
    0x27,
    {sizeof(UDataInfo),
     0,
     U_IS_BIG_ENDIAN,
     U_CHARSET_FAMILY,
     sizeof(UChar),
     0,
     {0x54, 0x6f, 0x43, 0x50},  // "ToCP": a table of contents
     {1, 0, 0, 0},
     {0, 0, 0, 0}},
    {0, 0, 0, 0, 0, 0, 0, 0},
    0,  // no entries
    0,
    {0, 0, 0, 0},
};
