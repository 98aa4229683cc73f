/*
 * Checks loading a shared library at run time and binding its functions into a struct of pointers.
 * The library object takes a list of names, a bind function and, if wanted, a start function;
 * load() gives the struct or null, and error() tells why it failed. zlib serves as the real
 * library, and the pointer types must match its C functions because calls go straight through
 * them.
 */
#include "platform/sys/library_on_demand.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Two functions of zlib, which every Qt program has at hand.
struct Zlib {
    const char* (*zlibVersion)();
    unsigned long (*crc32)(unsigned long, const unsigned char*, unsigned);
};

void bindZlib(sys::SymbolBinder& bind, Zlib& f)
{
    bind(f.zlibVersion, "zlibVersion");
    bind(f.crc32, "crc32");
}

// The first symbol exists in zlib and the second does not, so the library itself loads and the
// failure comes from binding.
struct MissingFunction {
    const char* (*zlibVersion)();
    void (*absent)();
};

void bindMissing(sys::SymbolBinder& bind, MissingFunction& f)
{
    bind(f.zlibVersion, "zlibVersion");
    bind(f.absent, "brenvat_no_such_function");
}

unsigned long crcOfAbc(const Zlib& f)
{
    // A new CRC-32 starts from 0, and the length 3 leaves out the string's terminating zero.
    return f.crc32(0, reinterpret_cast<const unsigned char*>("abc"), 3);
}

} // namespace

TEST(LibraryOnDemand, BindsTheFunctionsOfTheFirstNameThatLoads)
{
    sys::LibraryOnDemand<Zlib> library({{u"brenvat-no-such-library"_s, 1}, {u"z"_s, 1}}, bindZlib);
    const Zlib* zlib = library.load();
    ASSERT_TRUE(zlib) << library.error().toStdString();
    EXPECT_EQ(std::strncmp(zlib->zlibVersion(), "1.", 2), 0);
    EXPECT_EQ(crcOfAbc(*zlib), 0x352441c2ul);
    EXPECT_EQ(library.load(), zlib) << "loaded once, the same functions";
}

TEST(LibraryOnDemand, FailuresSayWhatIsMissingAndAreTriedAgain)
{
    sys::LibraryOnDemand<Zlib> absent({{u"brenvat-no-such-library"_s, 1}}, bindZlib);
    EXPECT_FALSE(absent.load());
    EXPECT_TRUE(absent.error().contains(u"brenvat-no-such-library"_s)) << absent.error().toStdString();
    EXPECT_FALSE(absent.load());

    sys::LibraryOnDemand<MissingFunction> incomplete({{u"z"_s, 1}}, bindMissing);
    EXPECT_FALSE(incomplete.load());
    EXPECT_TRUE(incomplete.error().endsWith(u"lacks brenvat_no_such_function"_s)) << incomplete.error().toStdString();
}

TEST(LibraryOnDemand, AStartThatRefusesIsTriedAgainByTheNextCall)
{
    static int starts = 0;
    // The counter is static, so the start function needs no capture; setting it to 0 here lets the
    // test be repeated in one process.
    starts = 0;
    sys::LibraryOnDemand<Zlib> library({{u"z"_s, 1}}, bindZlib, [](const Zlib& f) {
        // Refuses the first time only; the functions are bound by then.
        return ++starts > 1 && crcOfAbc(f) == 0x352441c2ul;
    });
    // The first load raises starts to 1 and is refused, the second raises it to 2 and passes the
    // CRC check, and the third must leave it at 2.
    EXPECT_FALSE(library.load());
    EXPECT_TRUE(library.error().endsWith(u"could not start"_s)) << library.error().toStdString();
    EXPECT_TRUE(library.load());
    EXPECT_TRUE(library.load());
    EXPECT_EQ(starts, 2) << "started once it succeeded, not at every call";
}
