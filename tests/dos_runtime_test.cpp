// The runtime of the MS-DOS build, run here: the heap over a region of its
// own, and the byte functions against the C library's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dos_runtime.h"
#include "random.h"

namespace {

using listing::dos::Heap;

// Owns the bytes that its heap hands out. The heap keeps working within the bounds given in the
// constructor, so the vector must not be resized while a test runs: storage that moved would leave
// the heap's blocks dangling.
struct HeapOver {
    explicit HeapOver(std::size_t size) : region(size) { heap.set_region(region.data(), region.data() + size); }
    alignas(8) std::vector<char> region;
    Heap heap{};

    // The end is compared with <=, so a block that finishes exactly on the region's last byte
    // still counts as inside.
    bool holds(const void* p, std::size_t size) const {
        const char* c = static_cast<const char*>(p);
        return c >= region.data() && c + size <= region.data() + region.size();
    }
};

// Byte i is seed + 7i, cut to a char: seed 1 gives 1, 8, 15. As 7 is odd, the pattern repeats only
// after 256 bytes, so contents that were moved by a few bytes do not pass for the right ones.
void fill(void* p, std::size_t size, char seed) {
    for (std::size_t i = 0; i < size; ++i) static_cast<char*>(p)[i] = static_cast<char>(seed + i * 7);
}

// With a size of 0 this is true and reads nothing, even for a null pointer; the first round of the
// realloc test depends on that.
bool filled(const void* p, std::size_t size, char seed) {
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<const char*>(p)[i] != static_cast<char>(seed + i * 7)) return false;
    return true;
}

TEST(DosHeap, ZeroedHasNoRegionUntilGivenOne) {
    Heap heap{};
    EXPECT_FALSE(heap.has_region());
    alignas(8) char region[256];
    heap.set_region(region, region + sizeof region);
    EXPECT_TRUE(heap.has_region());
}

TEST(DosHeap, GrowthByReallocKeepsTheContents) {
    // As the reader grows its buffer and index: several blocks grown in
    // turn, so that some move and some grow in place.
    HeapOver h(64 * 1024);
    // Null blocks of size 0 make the first reallocate of each one a plain allocation.
    std::vector<void*> blocks(4, nullptr);
    std::vector<std::size_t> sizes(4, 0);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            // Multiplied before it is divided, so odd rounds give half steps: block 0 goes 2000,
            // 3000, up to 7000, the others 250, 375, up to 875. The last round needs 9625 bytes,
            // well within 64 KiB.
            const std::size_t size = (b == 0 ? 2000 : 250) * (round + 2) / 2;
            void* grown = h.heap.reallocate(blocks[b], size);
            ASSERT_NE(grown, nullptr) << "round " << round << " block " << b;
            ASSERT_TRUE(h.holds(grown, size));
            // sizes[b] is still the size before this growth, so just the bytes that had to survive
            // are checked. This must come before the fill, which overwrites them.
            EXPECT_TRUE(filled(grown, sizes[b], static_cast<char>(b))) << "round " << round << " block " << b;
            fill(grown, size, static_cast<char>(b));
            blocks[b] = grown;
            sizes[b] = size;
        }
    }
    // Checked again at the end, because growing a later block could have damaged one that had
    // passed its own check.
    for (std::size_t b = 0; b < blocks.size(); ++b) EXPECT_TRUE(filled(blocks[b], sizes[b], static_cast<char>(b)));
    // No two blocks overlap.
    for (std::size_t a = 0; a < blocks.size(); ++a)
        for (std::size_t b = a + 1; b < blocks.size(); ++b) {
            const char* x = static_cast<char*>(blocks[a]);
            const char* y = static_cast<char*>(blocks[b]);
            // The ranges are half open: blocks that touch are allowed, a shared byte is not.
            EXPECT_TRUE(x + sizes[a] <= y || y + sizes[b] <= x) << a << " and " << b;
        }
}

TEST(DosHeap, NullWhenThereIsNoRoomAndTheBlockStays) {
    HeapOver h(4096);
    void* a = h.heap.allocate(1000);
    void* b = h.heap.allocate(1000);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    fill(a, 1000, 1);
    // After two blocks of 1000, at most 2096 of the 4096 bytes are left.
    EXPECT_EQ(h.heap.allocate(4096), nullptr);
    // The largest size there is: rounding it up or adding to it would wrap to a small number, and
    // a block far too short would come back instead of null.
    EXPECT_EQ(h.heap.allocate(static_cast<std::size_t>(-1)), nullptr);
    // a cannot grow in place (b is behind it) nor move (no room left).
    EXPECT_EQ(h.heap.reallocate(a, 3000), nullptr);
    EXPECT_TRUE(filled(a, 1000, 1));
    // Once b is given back, a grows in place into its room.
    h.heap.release(b);
    // a and b together are only 2000 bytes, so to reach 3000 the growth has to take in the free
    // room behind b as well.
    void* grown = h.heap.reallocate(a, 3000);
    EXPECT_EQ(grown, a);
    // Only the first 1000 bytes were ever filled; nothing is expected of the rest.
    EXPECT_TRUE(filled(grown, 1000, 1));
}

TEST(DosHeap, ReleasedRoomIsUsedAgain) {
    HeapOver h(8192);
    // Allocated and released many times over, far more than the region
    // holds: nothing is lost.
    testing_support::Random r(3);
    std::vector<void*> live;
    for (int i = 0; i < 2000; ++i) {
        // Five blocks of at most 1200 bytes are 6000 of the 8192. When five are live, or the draw
        // is 0, one is released instead; with none live, such a round does nothing.
        if (live.size() < 5 && r.next(3) != 0) {
            void* p = h.heap.allocate(1 + r.next(1200));
            ASSERT_NE(p, nullptr) << "allocation " << i;
            live.push_back(p);
        } else if (!live.empty()) {
            // A random pick, so blocks come back in another order than they were given out, with
            // free or live neighbours on either side.
            const std::size_t k = r.next(static_cast<unsigned>(live.size()));
            h.heap.release(live[k]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    for (void* p : live) h.heap.release(p);
    // Succeeds only if the released pieces have been joined into one again: 8000 of 8192 bytes
    // leaves no room for a leftover split.
    EXPECT_NE(h.heap.allocate(8000), nullptr);
}

TEST(DosBytes, MoveHandlesOverlapBothWays) {
    // Ten bytes at 5 go to 0, 4, 6 and 10, so source and target share five or nine bytes. Copying
    // upwards would spoil the positive shifts, copying downwards the negative ones.
    for (const int shift : {-5, -1, 1, 5}) {
        std::string bytes = "0123456789abcdefghij";
        std::string want = bytes;
        const std::size_t from = 5;
        const std::size_t to = static_cast<std::size_t>(static_cast<int>(from) + shift);
        std::memmove(want.data() + to, want.data() + from, 10);
        listing::dos::move_bytes(bytes.data() + to, bytes.data() + from, 10);
        EXPECT_EQ(bytes, want) << "shift " << shift;
    }
}

TEST(DosBytes, AsTheCLibrary) {
    testing_support::Random r(5);
    for (int i = 0; i < 200; ++i) {
        std::string a(r.next(40), 'x');
        // Few different bytes, so that searches often hit and repeats are common. 0xF0 is negative
        // in a signed char and shows up a comparison that is not of unsigned bytes.
        for (char& c : a) c = static_cast<char>(r.next(4) == 0 ? 0xF0 : 'a' + r.next(3));
        std::string b = a;
        // At most one byte differs, anywhere in the string, and about half the pairs stay equal. A
        // zero byte can get into b but not a, whose length is measured below.
        if (!b.empty() && r.next(2) == 0) b[r.next(static_cast<unsigned>(b.size()))] = static_cast<char>(r.next(256));
        // memcmp promises only the sign of its result, not its size.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(listing::dos::compare_bytes(a.data(), b.data(), a.size())),
                  sign(std::memcmp(a.data(), b.data(), a.size())));
        const int value = r.next(2) == 0 ? 0xF0 : 'b';
        EXPECT_EQ(listing::dos::find_byte(a.data(), value, a.size()), std::memchr(a.data(), value, a.size()));
        std::string copy(a.size(), '\0');
        listing::dos::copy_bytes(copy.data(), a.data(), a.size());
        EXPECT_EQ(copy, a);
        listing::dos::fill_bytes(copy.data(), 'z', copy.size());
        EXPECT_EQ(copy, std::string(a.size(), 'z'));
        EXPECT_EQ(listing::dos::text_length(a.c_str()), std::strlen(a.c_str()));
    }
    for (unsigned bit = 0; bit < 64; ++bit) {
        // The top bit is set as well, so the lowest set bit has to be found among two: bit 0 gives
        // 8000000000000001h and the answer 0. Bit 63 stands alone.
        const std::uint64_t value = (std::uint64_t{1} << bit) | (bit < 63 ? std::uint64_t{1} << 63 : 0);
        EXPECT_EQ(listing::dos::count_trailing_zeros(value), static_cast<int>(bit));
    }
}

}  // namespace
