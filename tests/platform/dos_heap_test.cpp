// The heap of the MS-DOS build, run here over a region of its own: growth,
// failure, reuse, and its rules over a table of steps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dos_heap.h"
#include "random.h"

namespace {

using listing::dos::Heap;

// A heap over memory that the test owns. Both members are built before the constructor's body
// runs, so set_region gets the final addresses of a region that is already allocated.
struct HeapOver {
    explicit HeapOver(std::size_t size) : region(size) { heap.set_region(region.data(), region.data() + size); }
    alignas(8) std::vector<char> region;
    Heap heap{};

    bool holds(const void* p, std::size_t size) const {
        const char* c = static_cast<const char*>(p);
        return c >= region.data() && c + size <= region.data() + region.size();
    }
};

// Writes seed, seed + 7, seed + 14 and so on, cut to a char. As 7 is odd, the values repeat only
// after 256 bytes, so bytes that were moved by a small offset do not pass for the right ones.
void fill(void* p, std::size_t size, char seed) {
    for (std::size_t i = 0; i < size; ++i) static_cast<char*>(p)[i] = static_cast<char>(seed + i * 7);
}

// A size of 0 gives true without touching p, which the growth test needs in its first round, when
// there are no old bytes to compare.
bool filled(const void* p, std::size_t size, char seed) {
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<const char*>(p)[i] != static_cast<char>(seed + i * 7)) return false;
    return true;
}

// A value-initialised heap must be able to tell that it has no region yet, so that a caller can
// ask has_region before it hands one over.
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
    // The null pointers make the first round's reallocate calls act as allocations, and the sizes
    // of 0 say that there are no contents to keep yet.
    std::vector<void*> blocks(4, nullptr);
    std::vector<std::size_t> sizes(4, 0);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            // Block 0 goes from 2000 bytes in round 0 to 7000 in round 5, the others from 250 to
            // 875. With all four growing in each round, a block soon meets its neighbour and
            // cannot simply stay where it is.
            const std::size_t size = (b == 0 ? 2000 : 250) * (round + 2) / 2;
            void* grown = h.heap.reallocate(blocks[b], size);
            ASSERT_NE(grown, nullptr) << "round " << round << " block " << b;
            ASSERT_TRUE(h.holds(grown, size));
            // Only the old size is compared, as the bytes beyond it are new and have no set value.
            // The fill that follows then covers the whole new size for the next round.
            EXPECT_TRUE(filled(grown, sizes[b], static_cast<char>(b))) << "round " << round << " block " << b;
            fill(grown, size, static_cast<char>(b));
            blocks[b] = grown;
            sizes[b] = size;
        }
    }
    // Checked once more after the last round, since a block that grew later could have written
    // over one that was checked before it.
    for (std::size_t b = 0; b < blocks.size(); ++b) EXPECT_TRUE(filled(blocks[b], sizes[b], static_cast<char>(b)));
    // No two blocks overlap.
    for (std::size_t a = 0; a < blocks.size(); ++a)
        for (std::size_t b = a + 1; b < blocks.size(); ++b) {
            const char* x = static_cast<char*>(blocks[a]);
            const char* y = static_cast<char*>(blocks[b]);
            // The ranges are half open: a block may begin exactly where another ends. Headers are
            // not counted here, only the bytes that were asked for.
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
    EXPECT_EQ(h.heap.allocate(4096), nullptr);
    // The largest size_t wraps to a small number as soon as a header is added or the size is
    // rounded up. The heap has to refuse it rather than hand out a tiny block.
    EXPECT_EQ(h.heap.allocate(static_cast<std::size_t>(-1)), nullptr);
    // a cannot grow in place (b is behind it) nor move (no room left).
    EXPECT_EQ(h.heap.reallocate(a, 3000), nullptr);
    EXPECT_TRUE(filled(a, 1000, 1));
    // Once b is given back, a grows in place into its room.
    h.heap.release(b);
    void* grown = h.heap.reallocate(a, 3000);
    // The same address shows that the block grew in place; a move would have given another one.
    EXPECT_EQ(grown, a);
    EXPECT_TRUE(filled(grown, 1000, 1));
}

TEST(DosHeap, ReleasedRoomIsUsedAgain) {
    HeapOver h(8192);
    // Allocated and released many times over, far more than the region
    // holds: nothing is lost.
    testing_support::Random r(3);
    // At most five blocks of up to 1200 bytes are live, 6000 of the region's 8192 bytes before
    // headers. The rest is slack for headers and gaps, so an allocation here is expected to
    // succeed.
    std::vector<void*> live;
    for (int i = 0; i < 2000; ++i) {
        // Below five blocks, two draws in three allocate and the third releases; at five a release
        // is forced. With nothing live and a draw of 0, the turn passes without a step.
        if (live.size() < 5 && r.next(3) != 0) {
            void* p = h.heap.allocate(1 + r.next(1200));
            ASSERT_NE(p, nullptr) << "allocation " << i;
            live.push_back(p);
        } else if (!live.empty()) {
            const std::size_t k = r.next(static_cast<unsigned>(live.size()));
            h.heap.release(live[k]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    for (void* p : live) h.heap.release(p);
    // 8000 of 8192 bytes can only be had in one piece if the released blocks were joined again
    // into a single free one.
    EXPECT_NE(h.heap.allocate(8000), nullptr);
}

// A heap over a region with guard bytes on both sides, which tells after
// each step whether its blocks keep to the rules: every block and its header
// inside the region, no two live blocks over each other, each with the
// bytes it was given, and nothing written outside the region.
class CheckedHeap {
public:
    // The extra block_overhead bytes take up the shift of the start: misalignment stays below
    // block_overhead in the table's loop, so a full guard remains behind end_. The initialisers
    // build on each other, begin_ on memory_ and end_ on begin_, and so rely on the order in which
    // the members are declared.
    CheckedHeap(std::size_t size, std::size_t misalignment)
        : memory_(guard + size + guard + Heap::block_overhead, guard_byte),
          begin_(memory_.data() + guard + misalignment),
          end_(begin_ + size) {
        heap_.set_region(begin_, end_);
    }

    void* allocate(int id, std::size_t size) { return keep(id, heap_.allocate(size), size, 0); }
    // A kept block, from the region's end: made if id has none yet.
    void* reallocate_high(int id, std::size_t size) {
        // A new id has no record to look up, so it goes straight to the heap with a null pointer.
        // A known one shares the bookkeeping of reallocate, with the other heap method passed in.
        if (!blocks_.contains(id)) return keep(id, heap_.reallocate_high(nullptr, size), size, 0);
        return reallocate(id, size, &Heap::reallocate_high);
    }
    // Resizes block id with the heap method given in how. The id must be live, as at throws for an
    // unknown one. On failure the record keeps the old address and size, so the next fault call
    // checks that the old block is still whole.
    void* reallocate(int id, std::size_t size, void* (Heap::*how)(void*, std::size_t) = &Heap::reallocate) {
        Block& b = blocks_.at(id);
        void* p = (heap_.*how)(b.at, size);
        if (p == nullptr) return nullptr;
        // Only the bytes past the smaller of the two sizes are written anew. The first ones are
        // left as the heap delivered them, so that fault notices when a move or a shrink has lost
        // some; growing from 100 to 300 writes bytes 100 to 299.
        const std::size_t kept = b.size < size ? b.size : size;
        b.at = nullptr;
        return keep(id, p, size, kept);
    }
    void release(int id) {
        heap_.release(blocks_.at(id).at);
        // The address stays in places_, so that a later step can still ask whether the freed room
        // was found again.
        blocks_.erase(id);
    }
    // Where block id is, or was last; and where the region ends, rounded
    // in to a whole header.
    void* at(int id) const { return places_.at(id); }
    const char* end() const {
        // Rounds the address down to a multiple of block_overhead: an end 3 bytes past such a
        // multiple gives end_ - 3.
        return end_ - (reinterpret_cast<std::uintptr_t>(end_) % Heap::block_overhead);
    }

    // What is wrong with the heap, or "".
    std::string fault() const {
        // With a shifted start this also covers the bytes between the guard and begin_, which are
        // not the heap's either.
        for (const char* p = memory_.data(); p != begin_; ++p)
            if (*p != guard_byte) return "a byte before the region was written";
        for (const char* p = end_; p != memory_.data() + memory_.size(); ++p)
            if (*p != guard_byte) return "a byte after the region was written";
        for (const auto& [id, b] : blocks_) {
            // The header is taken to lie directly before the address the heap gave out, so it must
            // be inside the region and clear of other blocks just like the contents.
            const char* header = static_cast<const char*>(b.at) - Heap::block_overhead;
            if (header < begin_ || static_cast<const char*>(b.at) + b.size > end_)
                return "block " + std::to_string(id) + " is not inside the region";
            for (std::size_t i = 0; i < b.size; ++i)
                if (static_cast<const char*>(b.at)[i] != static_cast<char>(id + i))
                    return "block " + std::to_string(id) + " lost its bytes";
            // Two ranges, each from its header to its last requested byte, overlap when each one
            // starts before the other ends. The test on id is needed because a block always
            // overlaps itself.
            for (const auto& [other, c] : blocks_) {
                const char* other_header = static_cast<const char*>(c.at) - Heap::block_overhead;
                if (other != id && header < static_cast<const char*>(c.at) + c.size &&
                    other_header < static_cast<const char*>(b.at) + b.size)
                    return "blocks " + std::to_string(id) + " and " + std::to_string(other) + " overlap";
            }
        }
        return "";
    }

private:
    static constexpr std::size_t guard = 64;
    static constexpr char guard_byte = 0x5A;
    // size is what the caller asked for, not what the heap may have rounded it up to, so padding
    // behind a block is not checked.
    struct Block {
        void* at;
        std::size_t size;
    };

    // Records a block and writes its pattern from byte kept on; byte i holds id + i, cut to a
    // char, so neighbouring blocks differ. A null p changes no record, which lets a step fail
    // without disturbing the checks.
    void* keep(int id, void* p, std::size_t size, std::size_t kept) {
        if (p == nullptr) return nullptr;
        for (std::size_t i = kept; i < size; ++i) static_cast<char*>(p)[i] = static_cast<char>(id + i);
        blocks_[id] = {p, size};
        places_[id] = p;
        return p;
    }

    std::vector<char> memory_;
    char* begin_;
    char* end_;
    Heap heap_{};
    std::map<int, Block> blocks_;
    // Entries outlive the release of their block and are replaced when the id gets a block again.
    std::map<int, void*> places_;
};

// Steps of a heap case: allocate or reallocate block id to a size, or
// release it; and what the step must give: a block, none, or the address
// of an earlier block (a freed one found again, a block that grew in place).
enum class op { allocate, reallocate, release, kept };
// at_the_end asks for a block whose size, rounded up to whole headers, ends exactly at the
// region's rounded end.
enum class gives { block, none, same_as, at_the_end };
// A step that names no result expects some block, wherever it lies. same_as counts only with
// gives::same_as, and a release uses neither size nor result.
struct Step {
    op what;
    int id;
    std::size_t size = 0;
    gives result = gives::block;
    int same_as = 0;
};

struct HeapCase {
    const char* what;
    std::size_t region;
    std::vector<Step> steps;
};

constexpr std::size_t overhead = Heap::block_overhead;

TEST(DosHeap, KeepsItsRulesOverATableOfSteps) {
    // Sizes are reckoned from the region, with one header for each block. A single block can have
    // 4096 - overhead; beside one of 1000, a second can have 4096 - 1000 - 2 * overhead. Several
    // cases ask for one byte more first and expect none, then for the exact size: this pins the
    // limit from both sides and shows that the refusal took no room. Steps run in order on one
    // heap, so each builds on what the earlier ones left.
    const HeapCase cases[] = {
        {"a freed block is found again, and a smaller request after it does not overlap the next",
         4096,
         {{op::allocate, 1, 100},
          {op::release, 1},
          {op::allocate, 2, 100, gives::same_as, 1},
          {op::release, 2},
          {op::allocate, 3, 48, gives::same_as, 1},
          {op::allocate, 4, 48}}},
        {"a freed block between others is found again at its own size",
         4096,
         {{op::allocate, 1, 100},
          {op::allocate, 2, 100},
          {op::release, 1},
          {op::allocate, 3, 100, gives::same_as, 1}}},
        {"the region's last byte can be had, and no more",
         4096,
         {{op::allocate, 1, 4096 - overhead + 1, gives::none},
          {op::allocate, 2, 4096 - overhead},
          {op::allocate, 3, 1, gives::none}}},
        {"the block at the top grows in place to the region's end",
         4096,
         {{op::allocate, 1, 1024},
          {op::allocate, 2, 1024},
          {op::reallocate, 2, 4096 - 1024 - 2 * overhead, gives::same_as, 2},
          {op::allocate, 3, 1, gives::none}}},
        {"a block that moves gives its room back",
         4096,
         {{op::allocate, 1, 1000},
          {op::allocate, 2, 8},
          {op::reallocate, 1, 2000},
          {op::release, 2},
          {op::release, 1},
          {op::allocate, 3, 4096 - overhead}}},
        {"what a shrunk block no longer needs is free again",
         4096,
         {{op::allocate, 1, 4000},
          {op::reallocate, 1, 100, gives::same_as, 1},
          {op::allocate, 2, 3900}}},
        {"a block grows over the free blocks behind it",
         4096,
         {{op::allocate, 1, 1000},
          {op::allocate, 2, 1000},
          {op::allocate, 3, 1000},
          {op::release, 2},
          {op::reallocate, 1, 2000 + overhead, gives::same_as, 1}}},
        {"a block that cannot grow or move stays as it was",
         4096,
         {{op::allocate, 1, 1000},
          {op::allocate, 2, 1000},
          {op::allocate, 3, 1500},
          {op::reallocate, 1, 3000, gives::none},
          {op::release, 3},
          {op::allocate, 4, 1500}}},
        {"a failed reallocation leaves the free block behind it free",
         4096,
         {{op::allocate, 1, 1000},
          {op::allocate, 2, 1000},
          {op::allocate, 3, 1500},
          {op::release, 2},
          {op::reallocate, 1, 3500, gives::none},
          {op::allocate, 4, 1000, gives::same_as, 2}}},
        {"a remainder of a header and one unit is a free block of its own",
         64 + 8 + 2 * overhead,
         {{op::allocate, 1, 64},
          {op::allocate, 2, 8},
          {op::allocate, 3, 1, gives::none},
          {op::release, 1},
          {op::allocate, 4, 64 - 2 * overhead, gives::same_as, 1},
          {op::allocate, 5, 8}}},
        {"a release after the region is filled to its end",
         4096,
         {{op::allocate, 1, 2048 - overhead},
          {op::allocate, 2, 2048 - overhead},
          {op::release, 2},
          {op::release, 1},
          {op::allocate, 3, 4096 - overhead, gives::same_as, 1}}},
        {"a kept block comes from the end, and the others stop short of it",
         4096,
         {{op::kept, 1, 1000, gives::at_the_end},
          {op::allocate, 2, 4096 - 1000 - 2 * overhead + 1, gives::none},
          {op::allocate, 3, 4096 - 1000 - 2 * overhead}}},
        {"the lowest kept block grows down in place with its bytes, and gives its room back when freed",
         4096,
         {{op::kept, 1, 100, gives::at_the_end},
          {op::allocate, 2, 1000},
          {op::kept, 1, 2000, gives::at_the_end},
          {op::allocate, 3, 4096 - 3000 - 3 * overhead + 1, gives::none},
          {op::release, 1},
          {op::allocate, 4, 4096 - 1000 - 2 * overhead}}},
        {"the reader's block grows in place beside a kept block",
         4096,
         {{op::allocate, 1, 1000},
          {op::kept, 2, 1000, gives::at_the_end},
          {op::reallocate, 1, 4096 - 1000 - 2 * overhead, gives::same_as, 1},
          {op::kept, 2, 1008, gives::none}}},
        {"a kept block above another moves below it, and the room of both comes back",
         4096,
         {{op::kept, 1, 100, gives::at_the_end},
          {op::kept, 2, 100},
          {op::kept, 1, 300},
          {op::release, 2},
          {op::release, 1},
          {op::allocate, 3, 4096 - overhead}}},
        {"a kept block that moves stays at the end, out of the way of the reader's block",
         4096,
         {{op::allocate, 1, 100},
          {op::kept, 2, 100, gives::at_the_end},
          {op::kept, 3, 100},
          {op::kept, 2, 300},
          {op::reallocate, 1, 2000, gives::same_as, 1}}},
        {"a kept block that fills the room to the last byte is made; one unit more is not",
         4096,
         {{op::allocate, 1, 1000},
          {op::kept, 2, 4096 - 1000 - 2 * overhead + 1, gives::none},
          {op::kept, 2, 4096 - 1000 - 2 * overhead, gives::at_the_end}}},
        {"a kept block shrinks in place, and what it gave back holds another kept block",
         4096,
         {{op::kept, 1, 1000, gives::at_the_end},
          {op::kept, 1, 200, gives::same_as, 1},
          {op::kept, 2, 1000 - 200 - overhead},
          {op::allocate, 3, 4096 - 1000 - 2 * overhead}}},
        {"a kept block that cannot grow stays as it was",
         4096,
         {{op::allocate, 1, 3000},
          {op::kept, 2, 500, gives::at_the_end},
          {op::kept, 2, 1500, gives::none},
          {op::release, 1},
          {op::kept, 2, 1500, gives::at_the_end}}},
    };
    for (const HeapCase& c : cases) {
        for (std::size_t misalignment = 0; misalignment < overhead; ++misalignment) {
            // An odd start: the region is what lies between its ends, rounded
            // in to whole headers.
            const std::size_t region = c.region + (misalignment == 0 ? 0 : overhead);
            // On memory that starts at a header boundary, a shift of 3 costs overhead - 3 bytes at
            // the start and 3 at the end. That is one overhead in all, just what was added to
            // region, so the exact sizes in the table hold for each start.
            CheckedHeap heap(region, misalignment);
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                const Step& s = c.steps[i];
                // Where the earlier block was before this step, which may move it.
                const void* earlier = s.result == gives::same_as ? heap.at(s.same_as) : nullptr;
                void* p = nullptr;
                if (s.what == op::allocate) p = heap.allocate(s.id, s.size);
                if (s.what == op::reallocate) p = heap.reallocate(s.id, s.size);
                if (s.what == op::release) heap.release(s.id);
                if (s.what == op::kept) p = heap.reallocate_high(s.id, s.size);
                SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(i) + ", start " +
                             std::to_string(misalignment) + " bytes off");
                // A release leaves p null and its step carries the default result, block, so it
                // has to be kept out of all these comparisons.
                if (s.what != op::release && s.result == gives::none) {
                    EXPECT_EQ(p, nullptr);
                } else if (s.what != op::release && s.result == gives::block) {
                    EXPECT_NE(p, nullptr);
                } else if (s.what != op::release && s.result == gives::at_the_end) {
                    // This one stops the test on null, because the next line reckons with p.
                    ASSERT_NE(p, nullptr);
                    // The size is rounded up to whole headers before it is added: with an overhead
                    // of 8, 500 would count as 504.
                    EXPECT_EQ(static_cast<const char*>(p) + (s.size + overhead - 1) / overhead * overhead, heap.end());
                } else if (s.what != op::release) {
                    EXPECT_EQ(p, earlier);
                }
                // Runs after failed steps and releases too, so damage is reported at the step that
                // did it and not at a later one that stumbles over it.
                ASSERT_EQ(heap.fault(), "");
            }
        }
    }
}

}  // namespace
