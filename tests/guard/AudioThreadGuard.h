#pragma once

// The audio-thread guard: counts every heap allocation, free and blocking wait made on a thread
// while it is armed, and keeps a short stack of each, so a test can prove that a stretch of code
// (a processBlock, a plug-in's process call through a host) does none of them and, when it does,
// say where.
//
// The guard is the shared library voren_audio_guard. Linked into a test program it comes before
// the C and C++ runtimes in the process's symbol lookup, so its malloc, free, operator new and
// delete, pthread_mutex_lock and the rest replace the runtime's for every caller: the test
// program, the libraries it links and the plug-in binaries it loads with dlopen. Each replacement
// forwards to glibc's own function and, on an armed thread, records the call first.
//
// What is counted:
//   allocations   malloc, calloc, realloc, aligned_alloc, memalign, posix_memalign, valloc,
//                 pvalloc, and every form of operator new and new[]
//   frees         free and every form of operator delete and delete[] (of a non-null pointer)
//   waits         pthread_mutex_lock, _timedlock, _clocklock; pthread_rwlock_(rd|wr)lock and
//                 their timed and clock forms; pthread_cond_wait, _timedwait, _clockwait;
//                 sem_wait, sem_timedwait, sem_clockwait; pthread_spin_lock; pthread_join
// What is out of reach: a futex or other system call made directly (std::atomic::wait, some
// lock-free queues' parking), calls inside glibc from one glibc function to another (they do not
// go through the symbol table), and code that is linked statically against its own allocator.
//
// Under AddressSanitizer or ThreadSanitizer the sanitizer's runtime owns malloc and the pthread
// functions and comes first in the lookup; the replacements are then left out and isActive() is
// false, so a guarded test can skip with whyInactive().

#include <cstddef>
#include <string>
#include <vector>

namespace audioguard
{
/** What a counted call does. */
enum class Kind
{
    allocation,
    free,
    lock,
    wait
};

/** "allocation", "free", "lock" or "wait". */
const char* kindName (Kind kind) noexcept;

/** Counts from now on every allocation, free and wait made on the calling thread, until the
    matching disarm(). Nests. Neither call allocates, locks or makes a system call. */
void arm() noexcept;
void disarm() noexcept;

/** Arms the calling thread for its lifetime. */
struct ScopedArm
{
    ScopedArm() noexcept { arm(); }
    ~ScopedArm() { disarm(); }
    ScopedArm (const ScopedArm&) = delete;
    ScopedArm& operator= (const ScopedArm&) = delete;
};

/** True when the replacements are the functions this process calls, checked once by making an
    allocation, a free and a lock on an armed thread and seeing them counted. */
bool isActive();

/** Why isActive() is false (a sanitizer build, or another allocator in front), or empty. */
std::string whyInactive();

/** Forgets everything counted so far. Call it while no thread is armed. */
void clear() noexcept;

/** Calls counted since the last clear(), on all threads. */
long total() noexcept;

/** Calls of one kind counted since the last clear(), on all threads, stacks kept or not. */
long totalOf (Kind kind) noexcept;

/** One frame of a recorded stack, resolved to a name. */
struct Frame
{
    void* address = nullptr;
    std::string function; // demangled; empty when neither the symbol table nor addr2line knows it
    std::string binary; // the file the code lies in (the test program, a library, a plug-in)
};

/** The calls made from one place: everything counted with the same kind, function and stack. */
struct Site
{
    Kind kind = Kind::allocation;
    std::string call; // the replaced function that was called, e.g. "malloc", "pthread_mutex_lock"
    long count = 0;
    std::vector<Frame> stack; // innermost first, starting at the caller of the replaced function

    /** The site as text: count, call and the stack one frame a line. */
    std::string describe() const;

    /** True when some frame's function name contains the text. */
    bool passesThrough (const std::string& functionText) const;
};

/** Every site counted since the last clear(), most frequent first, with resolved stacks. Call it
    while no thread is armed; it allocates and may start addr2line. */
std::vector<Site> sites();

/** Sites beyond the guard's fixed table (distinct stacks past its size), counted but without
    a stack; normally 0. */
long unrecordedCount() noexcept;

/** JUCE's VST3 and LV2 client wrappers lock the processor's callback lock around processBlock:
    JuceVST3Component::processAudio in juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp and
    LV2PluginInstance::run in juce_audio_plugin_client/LV2/juce_LV2_Client.cpp, each through a
    ScopedLock on getCallbackLock(), that is juce::CriticalSection::enter. True for exactly that:
    a pthread_mutex_lock called from one of those two functions, directly or through
    CriticalSection::enter (a lock taken further down, in something they call, is not it). */
bool isWrapperCallbackLock (const Site& site);

/** The sites of all() that are not the wrapper's callback lock. */
std::vector<Site> withoutWrapperCallbackLock (const std::vector<Site>& all);

/** True when some frame of the site is the product's own code (Voren's processor, editor,
    engines and display, Lorvane's widget kits), or code without a name outside the system's
    libraries. A site without such a frame lies wholly in the framework (JUCE, in the plug-in or
    in the host), the standard library and the test's harness. */
bool isProducts (const Site& site);

/** The sites of all() that are the product's (isProducts) and not the wrapper's callback lock:
    what the product does on the audio thread, which must be nothing. */
std::vector<Site> productSites (const std::vector<Site>& all);

/** The sites of all() that are neither the product's nor the wrapper's callback lock: the
    framework's own doing (JUCE 7.0.5's wrappers deliver a host's parameter values with
    AudioProcessorParameter::sendValueChangedMessageToListeners, which locks; its VST3 wrapper
    allocates in processAudio, its LV2 wrapper when a block is longer than the one before;
    JUCE's hosting locks in its own processBlock). */
std::vector<Site> frameworkSites (const std::vector<Site>& all);

/** Calls counted at the sites. */
long countOf (const std::vector<Site>& sites);

/** A short account of sites: each site's count, call and innermost frames, one line each. */
std::string summarise (const std::vector<Site>& sites, int framesPerSite = 3);

/** The sites as text for a failure message, or "none". */
std::string describe (const std::vector<Site>& sites);
} // namespace audioguard
