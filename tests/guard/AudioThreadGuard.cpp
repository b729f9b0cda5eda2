/*
 * Counts the allocations, frees, locks and waits made on armed threads and tells which stacks they
 * came from. The replaced C functions and operators at the end report to note(), which hands calls
 * on armed threads to record(); that files the stack in a fixed table shared by all threads, and
 * the call then goes on to glibc. Later, sites() copies the table, finds function names and
 * returns Site values for the filters and text functions to work on. arm() and disarm() act on the
 * calling thread alone, and isActive() tells whether the replacements are the functions really
 * being called.
 */
#include "AudioThreadGuard.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <sstream>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <semaphore.h>

#if defined(VOREN_SANITIZE_ADDRESS) || defined(VOREN_SANITIZE_THREAD) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// With 0 the replacements at the end are compiled out, so nothing reaches record() and the counts
// stay at zero. isActive() then returns false, which lets a caller tell "nothing counted" from
// "nothing happened".
#define AUDIO_GUARD_REPLACES 0
#elif defined(__GLIBC__)
// __GLIBC__ comes from the C library's own headers, so this test has to stay below the includes.
#define AUDIO_GUARD_REPLACES 1
#else
#define AUDIO_GUARD_REPLACES 0
#endif

namespace audioguard
{
namespace
{
    constexpr int maxFrames = 24; // enough to reach from malloc up through processBlock to the host
    constexpr int skippedFrames = 2; // record() and the replaced function itself
    constexpr int tableSize = 512; // distinct stacks kept; a run that finds more has worse problems

    /** One distinct stack, filled in once by the thread that first finds it, then only counted. */
    struct RawSite
    {
        // A slot goes from free (0) to claimed (the stack's hash) to readable (ready set). The key
        // alone identifies a stack afterwards; the frames are not compared.
        std::atomic<std::uint64_t> key { 0 };
        // Set after the plain fields below are written. Until then only the claiming thread may
        // touch them, and sites() leaves the slot out.
        std::atomic<bool> ready { false };
        std::atomic<long> count { 0 };
        Kind kind = Kind::allocation;
        // The pointer is kept, not the text, so callers must pass a string that outlives the
        // table, such as a literal.
        const char* call = nullptr;
        int depth = 0;
        void* frames[maxFrames] {};
    };

    RawSite table[tableSize];
    // Raised before the table is searched, so it also includes the calls that end up in
    // unrecorded.
    std::atomic<long> totalCount { 0 };
    std::atomic<long> kindCounts[4] {}; // by Kind, stacks or not
    // Calls whose stack was new when the table had no free slot left. They still appear in the
    // total and in the count of their kind.
    std::atomic<long> unrecorded { 0 };

    // Initial-exec: reading them never calls into the dynamic linker (which may allocate). The
    // library is loaded with the program, so the static TLS block holds them.
    __attribute__ ((tls_model ("initial-exec"))) thread_local int armedDepth = 0;
    __attribute__ ((tls_model ("initial-exec"))) thread_local bool busy = false; // inside record()
    // Set by isActive() during its self-test, so that record() only raises probeHits and leaves
    // the shared counts and the table alone.
    __attribute__ ((tls_model ("initial-exec"))) thread_local bool probing = false;
    __attribute__ ((tls_model ("initial-exec"))) thread_local int probeHits = 0;

    // The busy test stops recursion: whatever record() itself calls may allocate or lock, and
    // would otherwise come back into record().
    inline bool counting() noexcept { return armedDepth > 0 && ! busy; }

    // Mixes whole 64-bit words instead of bytes. The kind and the call go in as well as the
    // frames, so a malloc and a free from the same stack get separate slots.
    std::uint64_t hashOf (Kind kind, const char* call, void* const* frames, int depth) noexcept
    {
        std::uint64_t h = 1469598103934665603ull; // FNV-1a offset basis
        const auto mix = [&h] (std::uint64_t v)
        {
            h ^= v;
            h *= 1099511628211ull; // FNV-1a prime
        };

        mix ((std::uint64_t) kind);
        mix ((std::uint64_t) (std::uintptr_t) call);

        for (int i = 0; i < depth; ++i)
            mix ((std::uint64_t) (std::uintptr_t) frames[i]);

        // Setting the lowest bit makes every key odd and so never 0: a hash of 0 becomes 1, and 6
        // becomes 7.
        return h | 1; // 0 marks a free slot
    }

    /** Counts one call on an armed thread and files its stack. Allocation-free: the stack goes
        into a fixed table; backtrace's own first-use allocation happened at load time. */
    __attribute__ ((noinline)) void record (Kind kind, const char* call) noexcept
    {
        // Every return below has to clear this again, or the thread would count nothing from then
        // on.
        busy = true;

        if (probing)
        {
            ++probeHits;
            busy = false;
            return;
        }

        totalCount.fetch_add (1, std::memory_order_relaxed);
        kindCounts[(int) kind].fetch_add (1, std::memory_order_relaxed);

        // Room for the two frames that are dropped as well, so a deep stack still keeps its full
        // 24 useful ones.
        void* frames[maxFrames + skippedFrames];
        const int captured = backtrace (frames, maxFrames + skippedFrames);
        // With 26 frames captured the depth is 24. If backtrace gives only 1, the max turns -1
        // into 0 and the call is filed with an empty stack.
        const int depth = std::max (0, captured - skippedFrames);
        void* const* stack = frames + skippedFrames;
        const auto key = hashOf (kind, call, stack, depth);

        // Linear probing from the key's own slot, wrapping at the end: key 1025 starts at 1025 %
        // 512 = 1, then tries 2, 3 and so on, up to 511 and then 0. Slots are freed only all
        // together in clear(), so meeting a free one proves that the key is not stored further on.
        for (int probe = 0; probe < tableSize; ++probe)
        {
            auto& slot = table[(key + (std::uint64_t) probe) % tableSize];
            auto existing = slot.key.load (std::memory_order_acquire);

            if (existing == 0)
            {
                if (slot.key.compare_exchange_strong (existing, key, std::memory_order_acq_rel))
                {
                    // Winning the exchange makes this thread the sole writer of the slot's plain
                    // fields, so they need no lock.
                    slot.kind = kind;
                    slot.call = call;
                    slot.depth = depth;
                    std::copy (stack, stack + depth, slot.frames);
                    // The release pairs with the acquire in sites(): a reader that sees true also
                    // sees the kind, call, depth and frames written above. Moving this up would
                    // expose a half-written stack.
                    slot.ready.store (true, std::memory_order_release);
                    slot.count.fetch_add (1, std::memory_order_relaxed);
                    busy = false;
                    return;
                }
                // Another thread took the slot first: existing now holds its key.
            }

            // Reached with a key found by the load or by a lost exchange. If it is the same stack,
            // adding to the count is enough, even while the other thread is still copying frames,
            // because count is a separate atomic. With a different key the search moves on to the
            // next slot.
            if (existing == key)
            {
                slot.count.fetch_add (1, std::memory_order_relaxed);
                busy = false;
                return;
            }
        }

        unrecorded.fetch_add (1, std::memory_order_relaxed);
        busy = false;
    }

    // Meant to be folded into the replaced function: skippedFrames allows for record() and one
    // caller, so a frame of its own here would shift the stack by one.
    inline void note (Kind kind, const char* call) noexcept
    {
        if (counting())
            record (kind, call);
    }

    //==============================================================================
    std::string demangle (const char* name)
    {
        int status = 0;
        char* readable = abi::__cxa_demangle (name, nullptr, nullptr, &status);
        // Falls back to the raw name when it is not a mangled C++ one, as with plain C functions.
        // The text is copied before the buffer, which __cxa_demangle allocates with malloc, is
        // freed.
        std::string result = status == 0 && readable != nullptr ? readable : name;
        std::free (readable);
        return result;
    }

    /** Function names for addresses inside one binary, from its symbol table through addr2line
        (the plug-ins export only their entry points, so dladdr knows nothing inside them). */
    std::map<void*, std::string> addr2line (const std::string& binary, const std::vector<std::pair<void*, std::uintptr_t>>& addresses)
    {
        std::map<void*, std::string> names;
        // With -f the tool prints two lines per address, the function and then file:line, in the
        // order the addresses are given. The reading loop below relies on that order to match
        // names to addresses.
        std::string command = "addr2line -f -C -e '" + binary + "'";

        for (const auto& [address, offset] : addresses)
        {
            char hex[32];
            // An offset of 0x1004 adds " 0x1004". The longest case, a space, "0x", 16 digits and
            // the terminator, takes 20 of the 32 bytes.
            std::snprintf (hex, sizeof (hex), " 0x%lx", (unsigned long) offset);
            command += hex;
        }

        command += " 2>/dev/null";

        // If the pipe cannot be opened, or the tool prints nothing, the map stays empty and the
        // frames are simply shown without a name.
        if (auto* pipe = popen (command.c_str(), "r"))
        {
            char line[4096];

            for (const auto& [address, offset] : addresses)
            {
                if (std::fgets (line, sizeof (line), pipe) == nullptr)
                    break;

                std::string function (line);
                // Cuts the line ending. For a line with nothing else, find_last_not_of gives npos,
                // and npos + 1 wraps to 0, so the whole string goes.
                function.erase (function.find_last_not_of ("\r\n") + 1);

                if (function != "??")
                    names[address] = function;

                if (std::fgets (line, sizeof (line), pipe) == nullptr) // file:line, unused
                    break;
            }

            pclose (pipe);
        }

        return names;
    }
} // namespace

//==============================================================================
const char* kindName (Kind kind) noexcept
{
    // There is no default case, so a compiler with switch warnings on points here when a Kind is
    // added. kindCounts has to grow with it, as it is indexed by the enum's value.
    switch (kind)
    {
        case Kind::allocation:
            return "allocation";
        case Kind::free:
            return "free";
        case Kind::lock:
            return "lock";
        case Kind::wait:
            return "wait";
    }

    return "?";
}

// A depth rather than a flag, so armed sections can nest: after two arm() calls and one disarm()
// the thread still counts. Each disarm() must run on the thread that called the matching arm().
void arm() noexcept { ++armedDepth; }
void disarm() noexcept { --armedDepth; }

// Tests the replacements by calling through them once, on the first call, and keeps the answer in
// a static for the rest of the run.
bool isActive()
{
#if AUDIO_GUARD_REPLACES
    static const bool active = []
    {
        // Through volatile pointers, so the compiler cannot drop the pair.
        void* (*volatile allocate) (std::size_t) = &std::malloc;
        void (*volatile release) (void*) = &std::free;
        int (*volatile lock) (pthread_mutex_t*) = &pthread_mutex_lock;
        pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;

        // Switched on before arm() and off after disarm(), so that none of the test's own calls
        // reach the real counts.
        probing = true;
        probeHits = 0;
        arm();
        // The allocation, the release and the lock below should each raise probeHits once, making
        // 3. If another library's malloc or pthread_mutex_lock is called instead, its hits are
        // missing and the guard reports itself inactive.
        release (allocate (24));
        lock (&mutex);
        disarm();
        probing = false;
        pthread_mutex_unlock (&mutex);
        return probeHits == 3;
    }();

    return active;
#else
    return false;
#endif
}

// An empty string means the guard is active. The sanitizer builds are tested first because they
// too have AUDIO_GUARD_REPLACES at 0 and would otherwise be given the glibc reason.
std::string whyInactive()
{
#if defined(VOREN_SANITIZE_ADDRESS) || defined(__SANITIZE_ADDRESS__)
    return "built with AddressSanitizer: its runtime owns malloc, free and the pthread functions, so the audio-thread guard counts nothing in this build";
#elif defined(VOREN_SANITIZE_THREAD) || defined(__SANITIZE_THREAD__)
    return "built with ThreadSanitizer: its runtime owns malloc, free and the pthread functions, so the audio-thread guard counts nothing in this build";
#elif ! AUDIO_GUARD_REPLACES
    return "the audio-thread guard needs glibc";
#else
    if (isActive())
        return {};

    return "the audio-thread guard's malloc and pthread_mutex_lock are not the ones this process calls (another allocator or a tool such as valgrind is in front)";
#endif
}

// Empties the table and all counts. The key is released last, since 0 is what lets record() claim
// a slot: whoever claims it finds ready and count already reset. Old frames may stay behind, as
// nothing reads them until ready is set again. Slots and totals are reset one by one, so the
// figures agree only if no thread is recording meanwhile.
void clear() noexcept
{
    for (auto& slot : table)
    {
        slot.ready.store (false, std::memory_order_relaxed);
        slot.count.store (0, std::memory_order_relaxed);
        slot.key.store (0, std::memory_order_release);
    }

    totalCount = 0;
    unrecorded = 0;

    for (auto& count : kindCounts)
        count = 0;
}

long total() noexcept { return totalCount.load(); }
long totalOf (Kind kind) noexcept { return kindCounts[(int) kind].load(); }
long unrecordedCount() noexcept { return unrecorded.load(); }

// Turns the raw table into named stacks, the most frequent first. Names come from dladdr where it
// knows the symbol, and otherwise from one addr2line run per binary.
std::vector<Site> sites()
{
    // Copy the table out first: resolving names allocates and forks, and must not be counted.
    struct Copy
    {
        Kind kind;
        const char* call;
        long count;
        std::vector<void*> frames;
    };

    // These vectors allocate too. Arming is per thread, so that goes uncounted as long as the
    // calling thread is not armed itself.
    std::vector<Copy> copies;

    // A slot that is claimed but not yet ready is passed over, so the counts returned can add up
    // to less than total().
    for (auto& slot : table)
        if (slot.ready.load (std::memory_order_acquire))
            copies.push_back ({ slot.kind, slot.call, slot.count.load(), std::vector<void*> (slot.frames, slot.frames + slot.depth) });

    // std::sort does not keep the order of equal elements, so sites with the same count may come
    // out in any order.
    std::sort (copies.begin(), copies.end(), [] (const Copy& a, const Copy& b)
               { return a.count > b.count; });

    // Each return address, one byte back so it lies inside the calling instruction.
    std::map<void*, Frame> frames;
    // Addresses that dladdr places in a binary but cannot name, grouped by that binary so each
    // needs only one addr2line process.
    std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> unnamed;

    for (const auto& copy : copies)
    {
        for (auto* returnAddress : copy.frames)
        {
            // Stacks share many callers, so each distinct address is looked up only once.
            if (frames.count (returnAddress) != 0)
                continue;

            Frame frame;
            frame.address = returnAddress;
            // A return address is the instruction after the call. When the call is the last
            // instruction of a function, that already belongs to the next function. For a 5-byte
            // call at 0x1000 the return address is 0x1005, and 0x1004 is looked up.
            auto* inside = static_cast<char*> (returnAddress) - 1;
            Dl_info info {};

            if (dladdr (inside, &info) != 0)
            {
                frame.binary = info.dli_fname != nullptr ? info.dli_fname : "";

                // The name is demangled at once if there is one. Otherwise the distance from the
                // binary's load base is kept for addr2line: base 0x7f0000000000 and lookup address
                // 0x7f0000001004 give 0x1004.
                if (info.dli_sname != nullptr)
                    frame.function = demangle (info.dli_sname);
                else if (! frame.binary.empty())
                    unnamed[frame.binary].push_back ({ returnAddress, (std::uintptr_t) (inside - static_cast<char*> (info.dli_fbase)) });
            }

            // Stored even when dladdr found nothing, so each address has an entry for the stacks
            // built below.
            frames[returnAddress] = frame;
        }
    }

    for (const auto& [binary, addresses] : unnamed)
        for (const auto& [address, name] : addr2line (binary, addresses))
            frames[address].function = name;

    std::vector<Site> result;

    for (const auto& copy : copies)
    {
        Site site;
        site.kind = copy.kind;
        site.call = copy.call;
        site.count = copy.count;

        for (auto* address : copy.frames)
            site.stack.push_back (frames[address]);

        result.push_back (std::move (site));
    }

    return result;
}

// One heading line with count, kind and call, then one line per frame, innermost first. Only the
// last part of the binary's path is shown: "/usr/lib/libc.so.6" becomes "libc.so.6", and a path
// without a slash stays whole.
std::string Site::describe() const
{
    std::ostringstream text;
    text << count << " x " << kindName (kind) << " (" << call << ")\n";

    for (const auto& frame : stack)
    {
        const auto slash = frame.binary.find_last_of ('/');
        text << "    " << frame.address << "  " << (frame.function.empty() ? "?" : frame.function)
             << "  [" << (slash == std::string::npos ? frame.binary : frame.binary.substr (slash + 1)) << "]\n";
    }

    return text.str();
}

// Looks for the text anywhere in a name, not only at its start. Frames without a name match no
// text, except that an empty functionText matches any site that has a frame.
bool Site::passesThrough (const std::string& functionText) const
{
    return std::any_of (stack.begin(), stack.end(), [&] (const Frame& frame)
                        { return frame.function.find (functionText) != std::string::npos; });
}

bool isWrapperCallbackLock (const Site& site)
{
    if (site.kind != Kind::lock || site.call != "pthread_mutex_lock" || site.stack.empty())
        return false;

    // CriticalSection::enter is one call to pthread_mutex_lock, which the compiler makes a jump:
    // then the wrapper's function itself is the caller. Where enter keeps a frame of its own,
    // the wrapper's function is the next one. The ScopedLock is inlined into the wrapper's
    // function; processAudio<float> may itself be inlined into the VST3 component's process().
    size_t caller = 0;

    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of the name.
    if (site.stack[0].function.rfind ("juce::CriticalSection::enter", 0) == 0)
        caller = 1;

    // Happens when enter is the only frame captured: caller is 1 and the size is 1, so the real
    // caller is unknown and the lock is not excused.
    if (caller >= site.stack.size())
        return false;

    auto function = site.stack[caller].function;

    // "void juce::JuceVST3Component::processAudio<float>(...)" loses its first 5 characters, so it
    // matches the same prefix as a name without the result type.
    if (function.rfind ("void ", 0) == 0) // addr2line names a template function with its result type
        function = function.substr (5);

    const auto startsWith = [&function] (const char* text)
    { return function.rfind (text, 0) == 0; };

    // The opening bracket is part of each prefix, so "process(" does not also accept processAudio
    // or other longer names.
    return startsWith ("juce::JuceVST3Component::processAudio<float>(")
           || startsWith ("juce::JuceVST3Component::process(")
           || startsWith ("juce::lv2_client::LV2PluginInstance::run(");
}

std::vector<Site> withoutWrapperCallbackLock (const std::vector<Site>& all)
{
    std::vector<Site> rest;

    for (const auto& site : all)
        if (! isWrapperCallbackLock (site))
            rest.push_back (site);

    return rest;
}

// One matching frame anywhere in the stack is enough, so a framework function called from the
// product's code counts as the product's.
bool isProducts (const Site& site)
{
    return std::any_of (site.stack.begin(), site.stack.end(), [] (const Frame& frame)
                        {
        const auto& f = frame.function;

        // A frame without a name is judged by its path. The prefixes also cover /lib64 and
        // /usr/lib64; a frame from anywhere else, or with no known binary, counts as the
        // product's.
        if (f.empty())
            return frame.binary.rfind ("/lib", 0) != 0 && frame.binary.rfind ("/usr/lib", 0) != 0;

        return f.find ("Voren") != std::string::npos || f.find ("voren::") != std::string::npos
            || f.find ("lorvane::") != std::string::npos || f.rfind ("Analyzer", 0) == 0; });
}

// Together with frameworkSites() and the wrapper's own lock this splits the list into three parts:
// each site falls into exactly one of them, and the order is kept.
std::vector<Site> productSites (const std::vector<Site>& all)
{
    std::vector<Site> result;

    for (const auto& site : all)
        if (! isWrapperCallbackLock (site) && isProducts (site))
            result.push_back (site);

    return result;
}

std::vector<Site> frameworkSites (const std::vector<Site>& all)
{
    std::vector<Site> result;

    for (const auto& site : all)
        if (! isWrapperCallbackLock (site) && ! isProducts (site))
            result.push_back (site);

    return result;
}

// Adds up calls, not stacks: two sites seen 3 and 4 times give 7. Calls that found no room in the
// table have no site and are not in this sum.
long countOf (const std::vector<Site>& sites)
{
    long count = 0;

    for (const auto& site : sites)
        count += site.count;

    return count;
}

// A shorter form than describe(), with one line per site and the argument lists cut off. With
// framesPerSite at 2, a site reads like "  3 x malloc in inner <- outer"; at 0 only the count and
// the call are left.
std::string summarise (const std::vector<Site>& sites, int framesPerSite)
{
    std::ostringstream text;

    for (const auto& site : sites)
    {
        text << "  " << site.count << " x " << site.call;

        for (int i = 0; i < framesPerSite && i < (int) site.stack.size(); ++i)
        {
            const auto& f = site.stack[(size_t) i].function;
            text << (i == 0 ? " in " : " <- ") << (f.empty() ? "?" : f.substr (0, f.find ('(')));
        }

        text << "\n";
    }

    return text.str();
}

std::string describe (const std::vector<Site>& sites)
{
    if (sites.empty())
        return "none";

    std::string text;

    for (const auto& site : sites)
        text += site.describe();

    return text;
}
} // namespace audioguard

//==============================================================================
// The replacements. Each counts the call on an armed thread and forwards to glibc.
#if AUDIO_GUARD_REPLACES

using audioguard::Kind;
using audioguard::note;

// glibc's own entry points, bound by the linker. The allocation functions cannot be looked up with
// dlsym as the pthread ones are, because dlsym may itself allocate and would call back into the
// function still being looked up.
extern "C"
{
    void* __libc_malloc (size_t) noexcept;
    void* __libc_calloc (size_t, size_t) noexcept;
    void* __libc_realloc (void*, size_t) noexcept;
    void* __libc_memalign (size_t, size_t) noexcept;
    void* __libc_valloc (size_t) noexcept;
    void* __libc_pvalloc (size_t) noexcept;
    void __libc_free (void*) noexcept;
}

namespace
{
/** glibc's own function of that name (and version), found once. dlsym may allocate (its error
    buffer): that goes to the malloc above, which needs nothing resolved. */
void* real (std::atomic<void*>& cache, const char* name, const char* version) noexcept
{
    // The cache belongs to one use of AUDIO_GUARD_REAL: each expansion is a lambda of its own with
    // its own static.
    auto* function = cache.load (std::memory_order_acquire);

    // Two threads may both find the cache empty and look the name up. They get the same address,
    // so the second store changes nothing.
    if (function == nullptr)
    {
        // RTLD_NEXT searches only the objects after this one. A search from the start could return
        // the replacement itself, which would then call itself without end.
        function = version != nullptr ? dlvsym (RTLD_NEXT, name, version) : dlsym (RTLD_NEXT, name);

        if (function == nullptr)
            abort(); // the program cannot lock or wait at all: nothing sensible to go on with

        cache.store (function, std::memory_order_release);
    }

    return function;
}

// The real function of that name (of that symbol version, or the default one for nullptr).
#define AUDIO_GUARD_REAL(name, version) \
    reinterpret_cast<decltype (&::name)> ([] {                              \
        static std::atomic<void*> cache { nullptr };                        \
        return real (cache, #name, version); }())

// Does the work of the unaligned forms of operator new. It calls __libc_malloc directly, since
// going through malloc would count the same request twice.
void* allocateForNew (std::size_t size, const char* call)
{
    note (Kind::allocation, call);

    for (;;)
    {
        // operator new must give a usable pointer even for size 0, while malloc (0) is allowed to
        // return null, which would look like a failure here. So 0 becomes 1.
        if (void* p = __libc_malloc (size == 0 ? 1 : size))
            return p;

        // The standard's retry rule: the handler may release memory, after which the request is
        // tried again, or it may leave by throwing. The handler is read anew each time round, as
        // it may have replaced or removed itself.
        if (auto handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}

// The same retry loop for over-aligned types. Blocks from __libc_memalign are released with the
// ordinary __libc_free, so the aligned deletes need no function of their own.
void* allocateAlignedForNew (std::size_t size, std::align_val_t alignment, const char* call)
{
    note (Kind::allocation, call);

    for (;;)
    {
        if (void* p = __libc_memalign ((std::size_t) alignment, size == 0 ? 1 : size))
            return p;

        if (auto handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}

// Deleting null does nothing, so it is not counted, though the pointer is still passed on.
void releaseForDelete (void* p, const char* call) noexcept
{
    if (p != nullptr)
        note (Kind::free, call);

    __libc_free (p);
}

/** Loads what backtrace() loads on first use (libgcc_s, with an allocation), and finds the real
    pthread functions, before any thread is armed. */
__attribute__ ((constructor (101))) void prepareGuard()
{
    // Priority 101 is the first one GCC leaves to programs, so this runs ahead of the ordinary
    // static constructors here. The frames are not read; the call is made for what it loads.
    void* frames[4];
    backtrace (frames, 4);
    (void) AUDIO_GUARD_REAL (pthread_mutex_lock, nullptr);
    (void) AUDIO_GUARD_REAL (pthread_cond_wait, "GLIBC_2.3.2");
}
} // namespace

// The names must be unmangled and visible outside this binary, or calls from other libraries would
// go straight to glibc. A build that hides symbols by default would otherwise keep these in.
#define AUDIO_GUARD_EXPORT extern "C" __attribute__ ((visibility ("default")))

AUDIO_GUARD_EXPORT void* malloc (size_t size) noexcept
{
    note (Kind::allocation, "malloc");
    return __libc_malloc (size);
}

AUDIO_GUARD_EXPORT void* calloc (size_t count, size_t size) noexcept
{
    note (Kind::allocation, "calloc");
    return __libc_calloc (count, size);
}

// Counted as one allocation whatever it does, so growing in place, moving the block and a size of
// 0 all look alike. A block released along the way is not counted as a free.
AUDIO_GUARD_EXPORT void* realloc (void* p, size_t size) noexcept
{
    note (Kind::allocation, "realloc");
    return __libc_realloc (p, size);
}

AUDIO_GUARD_EXPORT void free (void* p) noexcept
{
    if (p != nullptr)
        note (Kind::free, "free");

    __libc_free (p);
}

AUDIO_GUARD_EXPORT void* memalign (size_t alignment, size_t size) noexcept
{
    note (Kind::allocation, "memalign");
    return __libc_memalign (alignment, size);
}

AUDIO_GUARD_EXPORT void* aligned_alloc (size_t alignment, size_t size) noexcept
{
    note (Kind::allocation, "aligned_alloc");
    return __libc_memalign (alignment, size);
}

// Counted before the arguments are checked, so a rejected request also shows up. Errors come back
// as the return value.
AUDIO_GUARD_EXPORT int posix_memalign (void** result, size_t alignment, size_t size) noexcept
{
    note (Kind::allocation, "posix_memalign");

    // The alignment must be a power of two and at least the size of a pointer: 16 & 15 is 0 and
    // passes, 24 & 23 is 16 and fails. Zero is caught by the first test.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

AUDIO_GUARD_EXPORT void* valloc (size_t size) noexcept
{
    note (Kind::allocation, "valloc");
    return __libc_valloc (size);
}

AUDIO_GUARD_EXPORT void* pvalloc (size_t size) noexcept
{
    note (Kind::allocation, "pvalloc");
    return __libc_pvalloc (size);
}

//==============================================================================
AUDIO_GUARD_EXPORT int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    // Counted before locking, and whether or not the mutex is free: the guard reports that a lock
    // was asked for, not that the thread had to wait.
    note (Kind::lock, "pthread_mutex_lock");
    return AUDIO_GUARD_REAL (pthread_mutex_lock, nullptr) (mutex);
}

AUDIO_GUARD_EXPORT int pthread_mutex_timedlock (pthread_mutex_t* mutex, const struct timespec* until) noexcept
{
    note (Kind::lock, "pthread_mutex_timedlock");
    return AUDIO_GUARD_REAL (pthread_mutex_timedlock, nullptr) (mutex, until);
}

AUDIO_GUARD_EXPORT int pthread_mutex_clocklock (pthread_mutex_t* mutex, clockid_t clock, const struct timespec* until) noexcept
{
    note (Kind::lock, "pthread_mutex_clocklock");
    return AUDIO_GUARD_REAL (pthread_mutex_clocklock, nullptr) (mutex, clock, until);
}

AUDIO_GUARD_EXPORT int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept
{
    note (Kind::lock, "pthread_rwlock_rdlock");
    return AUDIO_GUARD_REAL (pthread_rwlock_rdlock, nullptr) (lock);
}

AUDIO_GUARD_EXPORT int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
{
    note (Kind::lock, "pthread_rwlock_wrlock");
    return AUDIO_GUARD_REAL (pthread_rwlock_wrlock, nullptr) (lock);
}

AUDIO_GUARD_EXPORT int pthread_rwlock_timedrdlock (pthread_rwlock_t* lock, const struct timespec* until) noexcept
{
    note (Kind::lock, "pthread_rwlock_timedrdlock");
    return AUDIO_GUARD_REAL (pthread_rwlock_timedrdlock, nullptr) (lock, until);
}

AUDIO_GUARD_EXPORT int pthread_rwlock_timedwrlock (pthread_rwlock_t* lock, const struct timespec* until) noexcept
{
    note (Kind::lock, "pthread_rwlock_timedwrlock");
    return AUDIO_GUARD_REAL (pthread_rwlock_timedwrlock, nullptr) (lock, until);
}

AUDIO_GUARD_EXPORT int pthread_rwlock_clockrdlock (pthread_rwlock_t* lock, clockid_t clock, const struct timespec* until) noexcept
{
    note (Kind::lock, "pthread_rwlock_clockrdlock");
    return AUDIO_GUARD_REAL (pthread_rwlock_clockrdlock, nullptr) (lock, clock, until);
}

AUDIO_GUARD_EXPORT int pthread_rwlock_clockwrlock (pthread_rwlock_t* lock, clockid_t clock, const struct timespec* until) noexcept
{
    note (Kind::lock, "pthread_rwlock_clockwrlock");
    return AUDIO_GUARD_REAL (pthread_rwlock_clockwrlock, nullptr) (lock, clock, until);
}

AUDIO_GUARD_EXPORT int pthread_spin_lock (pthread_spinlock_t* lock) noexcept
{
    note (Kind::lock, "pthread_spin_lock");
    return AUDIO_GUARD_REAL (pthread_spin_lock, nullptr) (lock);
}

// pthread_cond_wait and _timedwait carry two versions in glibc; callers linked today use the
// newer one, and plain dlsym would hand back the old.
AUDIO_GUARD_EXPORT int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    // The waiting functions from here on are not noexcept, unlike the locks above. They are
    // cancellation points, and glibc cancels a thread by unwinding its stack, which a noexcept
    // function would turn into a call to terminate.
    note (Kind::wait, "pthread_cond_wait");
    return AUDIO_GUARD_REAL (pthread_cond_wait, "GLIBC_2.3.2") (condition, mutex);
}

AUDIO_GUARD_EXPORT int pthread_cond_timedwait (pthread_cond_t* condition, pthread_mutex_t* mutex, const struct timespec* until)
{
    note (Kind::wait, "pthread_cond_timedwait");
    return AUDIO_GUARD_REAL (pthread_cond_timedwait, "GLIBC_2.3.2") (condition, mutex, until);
}

AUDIO_GUARD_EXPORT int pthread_cond_clockwait (pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock, const struct timespec* until)
{
    note (Kind::wait, "pthread_cond_clockwait");
    return AUDIO_GUARD_REAL (pthread_cond_clockwait, nullptr) (condition, mutex, clock, until);
}

AUDIO_GUARD_EXPORT int sem_wait (sem_t* semaphore)
{
    note (Kind::wait, "sem_wait");
    return AUDIO_GUARD_REAL (sem_wait, nullptr) (semaphore);
}

AUDIO_GUARD_EXPORT int sem_timedwait (sem_t* semaphore, const struct timespec* until)
{
    note (Kind::wait, "sem_timedwait");
    return AUDIO_GUARD_REAL (sem_timedwait, nullptr) (semaphore, until);
}

AUDIO_GUARD_EXPORT int sem_clockwait (sem_t* semaphore, clockid_t clock, const struct timespec* until)
{
    note (Kind::wait, "sem_clockwait");
    return AUDIO_GUARD_REAL (sem_clockwait, nullptr) (semaphore, clock, until);
}

// Counted as a wait even if the other thread has already ended and the call returns at once.
AUDIO_GUARD_EXPORT int pthread_join (pthread_t thread, void** result)
{
    note (Kind::wait, "pthread_join");
    return AUDIO_GUARD_REAL (pthread_join, nullptr) (thread, result);
}

//==============================================================================
// operator new and delete in every form: counted as such (not again as malloc and free).
__attribute__ ((visibility ("default"))) void* operator new (std::size_t size) { return allocateForNew (size, "operator new"); }
__attribute__ ((visibility ("default"))) void* operator new[] (std::size_t size) { return allocateForNew (size, "operator new[]"); }

// Shares the throwing form's loop and turns bad_alloc, or whatever a new handler throws, into
// null. Nothing may escape here, as the function is noexcept.
__attribute__ ((visibility ("default"))) void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateForNew (size, "operator new");
    }
    catch (...)
    {
        return nullptr;
    }
}

__attribute__ ((visibility ("default"))) void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateForNew (size, "operator new[]");
    }
    catch (...)
    {
        return nullptr;
    }
}

__attribute__ ((visibility ("default"))) void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedForNew (size, alignment, "operator new"); }
__attribute__ ((visibility ("default"))) void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedForNew (size, alignment, "operator new[]"); }

__attribute__ ((visibility ("default"))) void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateAlignedForNew (size, alignment, "operator new");
    }
    catch (...)
    {
        return nullptr;
    }
}

__attribute__ ((visibility ("default"))) void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateAlignedForNew (size, alignment, "operator new[]");
    }
    catch (...)
    {
        return nullptr;
    }
}

// The size, alignment and nothrow arguments of the forms below are ignored: __libc_free needs only
// the pointer. All of them pass one of two names, so reports do not tell a sized or aligned delete
// from a plain one.
__attribute__ ((visibility ("default"))) void operator delete (void* p) noexcept { releaseForDelete (p, "operator delete"); }
__attribute__ ((visibility ("default"))) void operator delete[] (void* p) noexcept { releaseForDelete (p, "operator delete[]"); }
__attribute__ ((visibility ("default"))) void operator delete (void* p, std::size_t) noexcept { releaseForDelete (p, "operator delete"); }
__attribute__ ((visibility ("default"))) void operator delete[] (void* p, std::size_t) noexcept { releaseForDelete (p, "operator delete[]"); }
__attribute__ ((visibility ("default"))) void operator delete (void* p, const std::nothrow_t&) noexcept { releaseForDelete (p, "operator delete"); }
__attribute__ ((visibility ("default"))) void operator delete[] (void* p, const std::nothrow_t&) noexcept { releaseForDelete (p, "operator delete[]"); }
__attribute__ ((visibility ("default"))) void operator delete (void* p, std::align_val_t) noexcept { releaseForDelete (p, "operator delete"); }
__attribute__ ((visibility ("default"))) void operator delete[] (void* p, std::align_val_t) noexcept { releaseForDelete (p, "operator delete[]"); }
__attribute__ ((visibility ("default"))) void operator delete (void* p, std::size_t, std::align_val_t) noexcept { releaseForDelete (p, "operator delete"); }
__attribute__ ((visibility ("default"))) void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { releaseForDelete (p, "operator delete[]"); }
__attribute__ ((visibility ("default"))) void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseForDelete (p, "operator delete"); }
__attribute__ ((visibility ("default"))) void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseForDelete (p, "operator delete[]"); }

#endif
