// The guard itself: everything it claims to count is counted, on the armed thread only, with a
// stack that names the culprit; what is not a fault is not counted.

#include "AudioThreadGuard.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>
#include <semaphore.h>

namespace
{
// Through volatile pointers, so the compiler keeps every call the cases make.
void* (*volatile callMalloc) (std::size_t) = &std::malloc;
void (*volatile callFree) (void*) = &std::free;
void* (*volatile callRealloc) (void*, std::size_t) = &std::realloc;

// Where the cases leave what they allocated, so no allocation is optimised away.
void* volatile sink = nullptr;

void keep (void* p) { sink = p; }

struct GuardTest : ::testing::Test
{
    void SetUp() override
    {
        if (! audioguard::isActive())
            GTEST_SKIP() << audioguard::whyInactive();

        audioguard::clear();
    }

    /** Runs what on this thread, armed, and returns the sites it left. */
    static std::vector<audioguard::Site> armedRun (const std::function<void()>& what)
    {
        audioguard::clear();
        {
            audioguard::ScopedArm armed;
            what();
        }
        return audioguard::sites();
    }
};

// A named function, so the stacks can be checked for it.
__attribute__ ((noinline)) void pushTwice (std::vector<int>& values)
{
    values.push_back (1);
    values.push_back (2);
}

struct CountedCase
{
    const char* what;
    audioguard::Kind kind;
    const char* call;
    std::function<void()> run;
};

std::vector<CountedCase> countedCases()
{
    using audioguard::Kind;

    return {
        { "malloc", Kind::allocation, "malloc", []
          { std::free (callMalloc (100)); } },
        { "calloc", Kind::allocation, "calloc", []
          { keep (std::calloc (4, 100)); std::free (sink); } },
        { "realloc growing a block", Kind::allocation, "realloc", []
          {
              audioguard::disarm();
              void* p = callMalloc (16);
              audioguard::arm();
              keep (callRealloc (p, 100000));
              std::free (sink);
          } },
        { "aligned_alloc", Kind::allocation, "aligned_alloc", []
          { keep (std::aligned_alloc (64, 128)); std::free (sink); } },
        { "posix_memalign", Kind::allocation, "posix_memalign", []
          {
              void* p = nullptr;
              if (posix_memalign (&p, 64, 128) == 0)
                  std::free (p);
          } },
        { "free", Kind::free, "free", []
          {
              void* p = nullptr;
              {
                  // Allocated unarmed: only the free is the case.
                  audioguard::disarm();
                  p = callMalloc (100);
                  audioguard::arm();
              }
              callFree (p);
              keep (nullptr); // not a tail call, so the case keeps its frame in the stack
          } },
        { "new", Kind::allocation, "operator new", []
          { auto p = std::make_unique<double> (1.0); keep (p.get()); } },
        { "new[]", Kind::allocation, "operator new[]", []
          { auto p = std::make_unique<float[]> (64); keep (p.get()); } },
        { "aligned new", Kind::allocation, "operator new", []
          {
              struct alignas (128) Wide
              {
                  float values[32];
              };
              auto p = std::make_unique<Wide>();
              keep (p.get());
          } },
        { "delete", Kind::free, "operator delete", []
          {
              audioguard::disarm();
              auto* p = new double (1.0);
              keep (p);
              audioguard::arm();
              delete p;
              keep (nullptr);
          } },
        { "std::vector growing", Kind::allocation, "operator new", []
          {
              std::vector<int> values;
              pushTwice (values);
          } },
        { "juce::HeapBlock", Kind::allocation, "malloc", []
          { juce::HeapBlock<float> block (256); keep (block.get()); } },
        { "juce::AudioBuffer::setSize growing", Kind::allocation, "malloc", []
          {
              juce::AudioBuffer<float> buffer;
              buffer.setSize (2, 512);
              keep (buffer.getWritePointer (0));
          } },
        { "std::mutex", Kind::lock, "pthread_mutex_lock", []
          {
              std::mutex mutex;
              std::lock_guard<std::mutex> hold (mutex);
          } },
        { "juce::CriticalSection", Kind::lock, "pthread_mutex_lock", []
          {
              juce::CriticalSection section;
              const juce::ScopedLock hold (section);
          } },
        { "pthread_rwlock read", Kind::lock, "pthread_rwlock_rdlock", []
          {
              pthread_rwlock_t lock = PTHREAD_RWLOCK_INITIALIZER;
              pthread_rwlock_rdlock (&lock);
              pthread_rwlock_unlock (&lock);
          } },
        { "condition wait with timeout", Kind::wait, "pthread_cond_clockwait", []
          {
              std::mutex mutex;
              std::condition_variable condition;
              std::unique_lock<std::mutex> hold (mutex);
              condition.wait_for (hold, std::chrono::microseconds (10));
          } },
        { "semaphore", Kind::wait, "sem_wait", []
          {
              sem_t semaphore;
              sem_init (&semaphore, 0, 1);
              sem_wait (&semaphore);
              sem_destroy (&semaphore);
          } },
    };
}

TEST_F (GuardTest, CountsEachAllocationFreeLockAndWaitWithItsStack)
{
    for (const auto& counted : countedCases())
    {
        SCOPED_TRACE (counted.what);
        const auto sites = armedRun (counted.run);

        const auto found = std::find_if (sites.begin(), sites.end(), [&] (const audioguard::Site& site)
                                         { return site.kind == counted.kind && site.call == std::string (counted.call); });

        ASSERT_NE (found, sites.end()) << "counted instead:\n"
                                       << audioguard::describe (sites);
        EXPECT_GE (found->count, 1);
        ASSERT_FALSE (found->stack.empty());

        // The stack reaches back into this test program.
        EXPECT_TRUE (found->passesThrough ("countedCases")) << found->describe();
    }
}

TEST_F (GuardTest, AStackNamesTheFunctionThatAllocated)
{
    const auto sites = armedRun ([]
                                 {
        std::vector<int> values;
        pushTwice (values); });

    // Both growths, each its own stack (the first allocation, then the move to a larger block
    // with the old one freed), and each names the function that grew the vector.
    long allocations = 0;

    for (const auto& site : sites)
    {
        if (site.kind == audioguard::Kind::allocation)
        {
            allocations += site.count;
            EXPECT_TRUE (site.passesThrough ("pushTwice")) << site.describe();
        }
    }

    EXPECT_EQ (allocations, 2) << audioguard::describe (sites);
}

TEST_F (GuardTest, TheSameCallRepeatedIsOneSiteWithItsCount)
{
    const auto sites = armedRun ([]
                                 {
        for (int i = 0; i < 50; ++i)
            std::free (callMalloc (32)); });

    const auto found = std::find_if (sites.begin(), sites.end(), [] (const audioguard::Site& site)
                                     { return site.call == std::string ("malloc"); });
    ASSERT_NE (found, sites.end());
    EXPECT_EQ (found->count, 50);
    EXPECT_EQ (audioguard::total(), 100); // and the 50 frees
}

TEST_F (GuardTest, RealTimeSafeWorkCountsNothing)
{
    std::atomic<int> shared { 0 };
    juce::SpinLock spin;
    juce::AudioBuffer<float> buffer (2, 512);
    float sum = 0.0f;

    const auto sites = armedRun ([&]
                                 {
        for (int i = 0; i < 1000; ++i)
        {
            shared.fetch_add (1);
            const juce::SpinLock::ScopedLockType hold (spin);
            buffer.setSample (i % 2, i % 512, (float) i);
            sum += buffer.getSample (i % 2, (i * 7) % 512);
        }

        // Smaller than allocated: a buffer keeps its memory.
        buffer.setSize (2, 256, false, false, true);
        free (nullptr); });

    EXPECT_EQ (audioguard::total(), 0) << audioguard::describe (sites);
    EXPECT_GT (sum, 0.0f);
}

TEST_F (GuardTest, OnlyTheArmedThreadIsCounted)
{
    // Another thread allocating and locking all along while this one is armed doing nothing.
    std::atomic<bool> stop { false };
    std::atomic<bool> started { false };
    std::mutex mutex;

    std::thread busy ([&]
                      {
        while (! stop.load())
        {
            std::lock_guard<std::mutex> hold (mutex);
            std::vector<int> values (100);
            started = true;
        } });

    while (! started.load())
        std::this_thread::yield();

    {
        audioguard::ScopedArm armed;

        for (int i = 0; i < 100000 && audioguard::total() == 0; ++i)
            std::atomic_thread_fence (std::memory_order_seq_cst);
    }

    stop = true;
    busy.join();
    EXPECT_EQ (audioguard::total(), 0) << audioguard::describe (audioguard::sites());

    // Unarmed again, this thread is not counted either.
    std::free (callMalloc (10));
    EXPECT_EQ (audioguard::total(), 0);
}

TEST_F (GuardTest, ArmingNests)
{
    audioguard::arm();
    audioguard::arm();
    audioguard::disarm();
    std::free (callMalloc (10)); // still armed once
    audioguard::disarm();
    std::free (callMalloc (10));

    EXPECT_EQ (audioguard::total(), 2);
}

// Only JUCE's client wrappers' lock around processBlock is excused: the same kind of lock taken
// anywhere else, a CriticalSection in this program, is not.
TEST_F (GuardTest, AnOrdinaryCriticalSectionIsNotTheWrapperCallbackLock)
{
    juce::CriticalSection section;
    const auto sites = armedRun ([&]
                                 { const juce::ScopedLock hold (section); });

    ASSERT_EQ (sites.size(), 1u) << audioguard::describe (sites);
    EXPECT_EQ (sites[0].call, "pthread_mutex_lock");
    EXPECT_FALSE (audioguard::isWrapperCallbackLock (sites[0])) << sites[0].describe();
    EXPECT_EQ (audioguard::withoutWrapperCallbackLock (sites).size(), 1u);

    // The same lock taken by the wrapper's function is excused, through CriticalSection::enter
    // with a frame of its own or without.
    auto wrapper = sites[0];
    wrapper.stack.at (0).function = "juce::lv2_client::LV2PluginInstance::run(unsigned int)";
    EXPECT_TRUE (audioguard::isWrapperCallbackLock (wrapper));

    auto throughEnter = sites[0];
    throughEnter.stack.at (0).function = "juce::CriticalSection::enter() const";
    throughEnter.stack.at (1).function = "void juce::JuceVST3Component::processAudio<float>(Steinberg::Vst::ProcessData&)";
    EXPECT_TRUE (audioguard::isWrapperCallbackLock (throughEnter));

    // A lock taken further down, in something the wrapper calls, is not excused.
    auto deeper = sites[0];
    deeper.stack.at (0).function = "juce::AudioProcessorParameter::sendValueChangedMessageToListeners(float)";
    deeper.stack.at (1).function = "juce::lv2_client::LV2PluginInstance::run(unsigned int)";
    EXPECT_FALSE (audioguard::isWrapperCallbackLock (deeper));

    // And nothing but a lock is: an allocation in the wrapper's function is still counted.
    auto allocation = wrapper;
    allocation.kind = audioguard::Kind::allocation;
    allocation.call = "malloc";
    EXPECT_FALSE (audioguard::isWrapperCallbackLock (allocation));
}

// A site is the product's when any frame is the product's code, wherever the counted call itself
// lies (a JUCE function called from processBlock is the product's doing); a site wholly in JUCE,
// the standard library and the harness is the framework's.
TEST_F (GuardTest, ASiteIsTheProductsWhenAnyFrameIsTheProducts)
{
    const auto siteOf = [] (std::vector<std::string> functions)
    {
        audioguard::Site site;
        site.call = "malloc";

        for (auto& function : functions)
            site.stack.push_back ({ nullptr, function, "/build/Voren.so" });

        return site;
    };

    struct OwnerCase
    {
        const char* what;
        std::vector<std::string> functions;
        bool products;
    };

    const OwnerCase cases[] {
        { "JUCE called from processBlock", { "juce::AudioBuffer<float>::setSize(int, int, bool, bool, bool)", "VorenAudioProcessor::processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&)", "juce::JuceVST3Component::process(Steinberg::Vst::ProcessData&)" }, true },
        { "an engine", { "voren::STFTEngine::process(juce::AudioBuffer<float>&)", "audioguard::AudioThreadScript::run()" }, true },
        { "a listener of the processor's", { "juce::MessageManager::isThisTheMessageThread() const", "non-virtual thunk to VorenAudioProcessor::parameterChanged(juce::String const&, float)", "juce::AudioProcessorParameter::sendValueChangedMessageToListeners(float)" }, true },
        { "the widget kit", { "lorvane::ui::Knob::paint(juce::Graphics&)" }, true },
        { "code without a name in the plug-in", { "" }, true },
        { "JUCE's parameter notification", { "juce::AudioProcessorParameter::sendValueChangedMessageToListeners(float)", "juce::JuceVST3Component::process(Steinberg::Vst::ProcessData&)", "audioguard::AudioThreadScript::run()" }, false },
        { "JUCE's hosting", { "juce::MidiEventList::toMidiBuffer(juce::MidiBuffer&, Steinberg::Vst::IEventList&)", "std::error_code::default_error_condition() const" }, false },
    };

    for (const auto& ownerCase : cases)
    {
        SCOPED_TRACE (ownerCase.what);
        const auto site = siteOf (ownerCase.functions);
        EXPECT_EQ (audioguard::isProducts (site), ownerCase.products);
        EXPECT_EQ (audioguard::productSites ({ site }).size(), ownerCase.products ? 1u : 0u);
        EXPECT_EQ (audioguard::frameworkSites ({ site }).size(), ownerCase.products ? 0u : 1u);
    }

    // The callback lock is neither.
    auto lock = siteOf ({ "juce::lv2_client::LV2PluginInstance::run(unsigned int)" });
    lock.kind = audioguard::Kind::lock;
    lock.call = "pthread_mutex_lock";
    EXPECT_TRUE (audioguard::productSites ({ lock }).empty());
    EXPECT_TRUE (audioguard::frameworkSites ({ lock }).empty());
}
} // namespace
