#include "KeyDirectory.h"

#include "KeyName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voren::link
{
namespace
{
    using Layout = KeyLinkLayout;

    /** A directory found without its magic may have been created an instant ago by another
        process: it is looked at again this many times, a millisecond apart. Its creator writes
        the header microseconds after sizing it, unless it loses the processor in between on a
        loaded machine; one second bounds that wait, which only this race ever meets. */
    constexpr int magicRetries = 1000;

    /** Attempts at reading a slot's fields while its sender changes them: a rename or claim
        writes them in well under a microsecond, so a few yields see them settled; a slot still
        changing after 16 looks is skipped for this listing. */
    constexpr int metaRetries = 16;

    /** Rounds of settling a name or identity that senders claimed at the same instant, a
        millisecond apart while a lower slot's claim has not written its fields yet (it does so
        microseconds after its compare-and-swap): each round either moves this claim past a lower
        slot that holds its name or waits for one, so numSlots rounds settle any number of
        simultaneous claims, and bound the wait for a claimer that died in between to 64 ms. */
    constexpr int settleRounds = Layout::numSlots;

    bool isClaimed (std::uint64_t word) noexcept
    {
        const auto state = Layout::stateOf (word);
        return state == Layout::slotClaiming || state == Layout::slotLive;
    }
} // namespace

KeyDirectory::KeyDirectory (std::string scopeToUse)
    : scope (std::move (scopeToUse))
    , pidNamespace (ownPidNamespace())
{
}

std::string KeyDirectory::directoryName() const { return SharedSegment::nameFor (scope, "directory"); }

std::string KeyDirectory::ringName (const KeyId& id) const { return SharedSegment::nameFor (scope, id.toHex()); }

std::uint64_t KeyDirectory::ownPidNamespace()
{
    struct stat info
    {
    };

    return ::stat ("/proc/self/ns/pid", &info) == 0 ? (std::uint64_t) info.st_ino : 0;
}

SharedSegment::Outcome KeyDirectory::open()
{
    close();
    const auto outcome = segment.openOrCreate (directoryName(), sizeof (Layout::Directory));

    if (outcome != SharedSegment::Outcome::Ok)
        return outcome;

    auto* d = static_cast<Layout::Directory*> (segment.data());

    if (segment.wasCreated())
    {
        // Fresh pages are zero: every slot free at generation 0. The atomics are made in place,
        // the magic last.
        new (&d->header.magic) std::atomic<std::uint32_t> (0);
        new (&d->header.version) std::atomic<std::uint32_t> (Layout::version);
        new (&d->header.numSlots) std::atomic<std::uint32_t> ((std::uint32_t) Layout::numSlots);
        new (&d->header.slotBytes) std::atomic<std::uint32_t> ((std::uint32_t) sizeof (Layout::Slot));

        for (auto& s : d->slots)
        {
            new (&s.word) std::atomic<std::uint64_t> (Layout::slotWord (0, Layout::slotFree));
            new (&s.heartbeat) std::atomic<std::uint64_t> (0);
            new (&s.metaSequence) std::atomic<std::uint32_t> (0);
        }

        d->header.magic.store (Layout::directoryMagic, std::memory_order_release);
    }

    for (int retry = 0; d->header.magic.load (std::memory_order_acquire) == 0 && retry < magicRetries; ++retry)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    if (d->header.magic.load (std::memory_order_acquire) != Layout::directoryMagic
        || d->header.version.load (std::memory_order_relaxed) != Layout::version
        || d->header.numSlots.load (std::memory_order_relaxed) != (std::uint32_t) Layout::numSlots
        || d->header.slotBytes.load (std::memory_order_relaxed) != (std::uint32_t) sizeof (Layout::Slot))
    {
        segment.close();
        return SharedSegment::Outcome::Malformed;
    }

    directory = d;
    watches = {};
    return SharedSegment::Outcome::Ok;
}

void KeyDirectory::close()
{
    directory = nullptr;
    segment.close();
}

KeyLinkLayout::Slot* KeyDirectory::slot (int index) const noexcept
{
    if (directory == nullptr || index < 0 || index >= Layout::numSlots)
        return nullptr;

    return &directory->slots[index];
}

bool KeyDirectory::readSlot (int index, KeyInfo& info) const
{
    auto& s = directory->slots[index];

    for (int attempt = 0; attempt < metaRetries; ++attempt)
    {
        const auto before = s.metaSequence.load (std::memory_order_acquire);

        if ((before & 1) != 0)
        {
            std::this_thread::yield();
            continue;
        }

        std::int32_t pid = 0;
        double rate = 0.0;
        std::uint32_t channels = 0, metaGeneration = 0;
        char name[Layout::nameBytes];
        std::memcpy (&metaGeneration, &s.metaGeneration, sizeof (metaGeneration));
        std::memcpy (&pid, &s.pid, sizeof (pid));
        std::memcpy (&rate, &s.sampleRate, sizeof (rate));
        std::memcpy (&channels, &s.numChannels, sizeof (channels));
        std::memcpy (info.id.bytes.data(), s.id, sizeof (s.id));
        std::memcpy (name, s.name, sizeof (name));
        std::atomic_thread_fence (std::memory_order_acquire);

        if (s.metaSequence.load (std::memory_order_relaxed) != before)
            continue;

        info.pid = pid;
        info.ownFields = metaGeneration == info.generation;
        info.sampleRate = rate;
        info.numChannels = (int) std::min<std::uint32_t> (channels, (std::uint32_t) Layout::maxChannels);
        info.name = KeyName::sanitise (std::string (name, ::strnlen (name, sizeof (name))), Layout::nameBytes - 1);
        return true;
    }

    return false;
}

KeyDirectory::Health KeyDirectory::judge (int index, KeyInfo& info, std::uint64_t word)
{
    const auto& s = directory->slots[index];
    std::uint64_t slotNamespace = 0;
    std::memcpy (&slotNamespace, &s.pidNamespace, sizeof (slotNamespace));

    // A slot just claimed may still carry the pid of its previous, dead owner: only fields
    // written for this generation name the sender's process, and a pid means something only in
    // its own namespace.
    if (info.ownFields && info.pid > 0 && pidNamespace != 0 && slotNamespace == pidNamespace)
    {
        if (::kill (info.pid, 0) != 0 && errno == ESRCH)
            return Health::Dead;

        info.processAlive = true;
    }

    const auto heartbeat = s.heartbeat.load (std::memory_order_relaxed);
    const auto now = std::chrono::steady_clock::now();
    auto& w = watches[(std::size_t) index];

    if (! w.seen || w.word != word || w.heartbeat != heartbeat)
    {
        w = { word, heartbeat, now, true };
        return Health::Running;
    }

    return now - w.since > heartbeatTimeout ? Health::Stale : Health::Running;
}

bool KeyDirectory::takeBack (int index, std::uint64_t word, bool processGone)
{
    auto& s = directory->slots[index];
    KeyId id;
    std::memcpy (id.bytes.data(), s.id, sizeof (s.id));
    auto expected = word;

    if (! s.word.compare_exchange_strong (expected, Layout::slotWord (Layout::generationOf (word) + 1, Layout::slotFree)))
        return false;

    // A dead process leaves its ring behind; a stopped but living sender still has it mapped
    // and gets a new one when it claims again.
    if (processGone && ! id.isNull())
        SharedSegment::remove (ringName (id));

    watches[(std::size_t) index] = {};
    return true;
}

std::vector<KeyDirectory::KeyInfo> KeyDirectory::list()
{
    std::vector<KeyInfo> keys;

    if (directory == nullptr)
        return keys;

    for (int i = 0; i < Layout::numSlots; ++i)
    {
        const auto word = directory->slots[i].word.load (std::memory_order_acquire);
        const auto state = Layout::stateOf (word);

        if (state == Layout::slotFree)
            continue;

        if (! isClaimed (word))
        {
            // A state no sender writes: the slot is garbage, free it for the next claim.
            takeBack (i, word, false);
            continue;
        }

        KeyInfo info;
        info.slot = i;
        info.generation = Layout::generationOf (word);
        info.live = state == Layout::slotLive;

        if (! readSlot (i, info))
            continue;

        info.health = judge (i, info, word);

        // A dead process's key frees its slot; so does a claim that has not written its fields
        // (its pid among them) for the heartbeat timeout: that takes microseconds, so its
        // process died before.
        if (info.health == Health::Dead || (! info.ownFields && info.health == Health::Stale))
            takeBack (i, word, info.health == Health::Dead);

        keys.push_back (std::move (info));
    }

    return keys;
}

KeyDirectory::KeyInfo KeyDirectory::find (const KeyId& id, const std::string& name)
{
    const auto keys = list();

    for (const auto& key : keys)
        if (key.live && ! id.isNull() && key.id == id && key.health != Health::Dead)
            return key;

    for (const auto& key : keys)
        if (key.live && ! name.empty() && key.name == name && key.health == Health::Running)
            return key;

    return {};
}

std::vector<std::string> KeyDirectory::takenNames (const KeyId& self, int exceptSlot)
{
    std::vector<std::string> names;

    for (const auto& key : list())
        if (key.health != Health::Dead && key.slot != exceptSlot && (self.isNull() || key.id != self))
            names.push_back (key.name);

    return names;
}

std::string KeyDirectory::uniqueName (const std::string& desired, const KeyId& self)
{
    return KeyName::unique (desired, takenNames (self, -1), Layout::nameBytes - 1);
}

void KeyDirectory::writeMeta (int index, std::uint32_t generation, const KeyId& id, const std::string& name, double sampleRateHz, int numChannels)
{
    auto& s = directory->slots[index];
    const auto odd = s.metaSequence.load (std::memory_order_relaxed) | 1u;
    s.metaSequence.store (odd, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);

    const auto pid = (std::int32_t)::getpid();
    const auto channels = (std::uint32_t) std::clamp (numChannels, 1, Layout::maxChannels);
    std::memcpy (&s.metaGeneration, &generation, sizeof (generation));
    std::memcpy (&s.pid, &pid, sizeof (pid));
    std::memcpy (&s.pidNamespace, &pidNamespace, sizeof (pidNamespace));
    std::memcpy (&s.sampleRate, &sampleRateHz, sizeof (sampleRateHz));
    std::memcpy (&s.numChannels, &channels, sizeof (channels));
    std::memcpy (s.id, id.bytes.data(), sizeof (s.id));
    std::memset (s.name, 0, sizeof (s.name));
    std::memcpy (s.name, name.data(), std::min (name.size(), sizeof (s.name) - 1));

    s.metaSequence.store (odd + 1, std::memory_order_release);
}

void KeyDirectory::writeName (int index, const std::string& name)
{
    auto& s = directory->slots[index];
    const auto odd = s.metaSequence.load (std::memory_order_relaxed) | 1u;
    s.metaSequence.store (odd, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    std::memset (s.name, 0, sizeof (s.name));
    std::memcpy (s.name, name.data(), std::min (name.size(), sizeof (s.name) - 1));
    s.metaSequence.store (odd + 1, std::memory_order_release);
}

void KeyDirectory::writeId (int index, const KeyId& id)
{
    auto& s = directory->slots[index];
    const auto odd = s.metaSequence.load (std::memory_order_relaxed) | 1u;
    s.metaSequence.store (odd, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    std::memcpy (s.id, id.bytes.data(), sizeof (s.id));
    s.metaSequence.store (odd + 1, std::memory_order_release);
}

bool KeyDirectory::settleCollisions (int index, Claim& c)
{
    // Two senders that claimed at the same instant may both have taken one name or identity:
    // the one in the lower slot keeps it, the other moves on.
    for (int round = 0; round < settleRounds; ++round)
    {
        bool moved = false, unwritten = false;

        for (const auto& key : list())
        {
            if (key.slot >= index || key.health == Health::Dead)
                continue;

            // Its fields are a previous owner's until its claimer writes them.
            if (! key.ownFields)
            {
                unwritten = true;
                continue;
            }

            if (key.id == c.id)
            {
                c.id = KeyId::random();
                writeId (index, c.id);
                moved = true;
            }

            if (key.name == c.name)
            {
                c.name = KeyName::unique (c.name, takenNames (c.id, index), Layout::nameBytes - 1);
                writeName (index, c.name);
                moved = true;
            }
        }

        if (! moved && ! unwritten)
            return true;

        if (unwritten)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return false;
}

KeyDirectory::Claim KeyDirectory::claim (const KeyId& id, const std::string& desiredName, double sampleRateHz, int numChannels)
{
    Claim c;

    if (directory == nullptr)
        return c;

    auto keys = list();

    for (int attempt = 0; attempt < 2 && c.slot < 0; ++attempt)
    {
        if (attempt == 1)
            for (const auto& key : keys)
                if (key.health == Health::Stale && ! key.processAlive)
                    takeBack (key.slot, Layout::slotWord (key.generation, key.live ? Layout::slotLive : Layout::slotClaiming), false);

        for (int i = 0; i < Layout::numSlots && c.slot < 0; ++i)
        {
            auto word = directory->slots[i].word.load (std::memory_order_acquire);

            if (Layout::stateOf (word) == Layout::slotFree
                && directory->slots[i].word.compare_exchange_strong (word, Layout::slotWord (Layout::generationOf (word) + 1, Layout::slotClaiming)))
            {
                c.slot = i;
                c.generation = Layout::generationOf (word) + 1;
            }
        }
    }

    if (c.slot < 0)
        return c;

    c.id = id.isNull() ? KeyId::random() : id;

    for (const auto& key : keys)
        if (key.id == c.id && key.health != Health::Dead && key.slot != c.slot)
            c.id = KeyId::random();

    c.name = KeyName::unique (desiredName, takenNames (c.id, c.slot), Layout::nameBytes - 1);
    directory->slots[c.slot].heartbeat.store (0, std::memory_order_relaxed);
    writeMeta (c.slot, c.generation, c.id, c.name, sampleRateHz, numChannels);
    settleCollisions (c.slot, c);
    return c;
}

bool KeyDirectory::publish (int index, std::uint32_t generation)
{
    auto* s = slot (index);
    auto expected = Layout::slotWord (generation, Layout::slotClaiming);
    return s != nullptr && s->word.compare_exchange_strong (expected, Layout::slotWord (generation, Layout::slotLive));
}

bool KeyDirectory::release (int index, std::uint32_t generation)
{
    auto* s = slot (index);

    if (s == nullptr)
        return false;

    for (auto state : { Layout::slotLive, Layout::slotClaiming })
    {
        auto expected = Layout::slotWord (generation, state);

        if (s->word.compare_exchange_strong (expected, Layout::slotWord (generation + 1, Layout::slotFree)))
        {
            watches[(std::size_t) index] = {};
            return true;
        }
    }

    return false;
}

std::string KeyDirectory::rename (int index, std::uint32_t generation, const std::string& desiredName)
{
    auto* s = slot (index);

    if (s == nullptr)
        return {};

    const auto word = s->word.load (std::memory_order_acquire);

    if (Layout::generationOf (word) != generation || ! isClaimed (word))
        return {};

    KeyInfo self;

    if (! readSlot (index, self))
        return {};

    Claim c { index, generation, self.id, KeyName::unique (desiredName, takenNames (self.id, index), Layout::nameBytes - 1) };
    writeName (index, c.name);
    settleCollisions (index, c);
    return c.name;
}
} // namespace voren::link
