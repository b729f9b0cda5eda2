#pragma once

#include "KeyId.h"
#include "KeyLinkLayout.h"
#include "SharedSegment.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace voren::link
{
/** The per-user directory of running keys: a shared-memory segment of KeyLinkLayout::numSlots
    slots, one per key, claimed and released with compare-and-swap (no lock is shared between
    processes).

    Everything here runs on a message or host thread, except slot(), which hands the audio
    threads the slot they bump (sender) or watch (receiver). A key is "gone" when its sender's
    process no longer exists (kill (pid, 0) fails with ESRCH, asked only within the sender's own
    pid namespace) or when this directory has watched its heartbeat stand still for longer than
    heartbeatTimeout. Any list() takes back the slot of a dead process, and that of a claim whose
    process died before it wrote its fields, once it has stood still for heartbeatTimeout. A
    stopped sender whose process is known to live keeps its slot and its name (its host may start
    it again at any moment); a stopped sender in another pid namespace, whose process cannot be
    asked, loses its slot to a sender that finds none free. */
class KeyDirectory
{
public:
    /** The scope of the product's keys; tests use scopes of their own. */
    static constexpr const char* defaultScope = "voren-keylink-v1";

    /** A heartbeat that stands still this long means the sender stopped: longer than any host
        block (8192 samples at 44.1 kHz last 186 ms) with more than a factor two to spare for
        the scheduling of separate processes. */
    static constexpr std::chrono::milliseconds heartbeatTimeout { 500 };

    enum class Health
    {
        Running, // heartbeat moving (or not yet watched for heartbeatTimeout)
        Stale, // heartbeat still for longer than heartbeatTimeout
        Dead // the sender's process is gone
    };

    /** A claimed slot as this directory sees it. */
    struct KeyInfo
    {
        int slot = -1;
        std::uint32_t generation = 0;
        bool live = false; // false while its sender is still claiming it
        KeyId id;
        std::string name; // valid UTF-8
        double sampleRate = 0.0; // Hz
        int numChannels = 0;
        int pid = 0;
        bool ownFields = false; // the fields were written by this claim (not left by the slot's previous owner)
        bool processAlive = false; // the sender's process is known to exist (same pid namespace as this one)
        Health health = Health::Running;
    };

    /** What claim() gives a sender. */
    struct Claim
    {
        int slot = -1; // -1: no slot free
        std::uint32_t generation = 0;
        KeyId id; // the identity asked for, or a fresh one if another running key has it
        std::string name; // the unique name given
    };

    explicit KeyDirectory (std::string scope = defaultScope);

    /** Maps the user's directory, making it if it does not exist. Anything but Ok leaves the
        directory closed (a segment that is not ours or not well formed is refused). */
    SharedSegment::Outcome open();
    void close();
    bool isOpen() const noexcept { return directory != nullptr; }

    const std::string& getScope() const noexcept { return scope; }

    /** The segment name of the directory and of a key's ring, in this scope. */
    std::string directoryName() const;
    std::string ringName (const KeyId& id) const;

    /** Every claimed slot, with its health; takes back the slots of dead processes. */
    std::vector<KeyInfo> list();

    /** The running key with this identity, or failing that this name, or slot -1. Gone keys
        are not found. */
    KeyInfo find (const KeyId& id, const std::string& name);

    /** The name a key would get: desired, or desired with a number, unique among the keys that
        are not gone (other than the key `self`). */
    std::string uniqueName (const std::string& desired, const KeyId& self);

    /** Claims a slot for a sender (its state stays "claiming" until publish()). When none is
        free, takes back the slot of a stopped sender whose process cannot be asked. The name is
        made unique, and so is the identity. */
    Claim claim (const KeyId& id, const std::string& desiredName, double sampleRateHz, int numChannels);

    /** Makes a claimed slot live: receivers may bind to it from now on. */
    bool publish (int slot, std::uint32_t generation);

    /** Frees a slot if it still holds this generation. */
    bool release (int slot, std::uint32_t generation);

    /** Renames a live key, keeping names unique; gives the name set, or an empty string if the
        slot is no longer this generation. */
    std::string rename (int slot, std::uint32_t generation, const std::string& desiredName);

    /** The mapped slot, for the audio threads (nullptr when closed or out of range). */
    KeyLinkLayout::Slot* slot (int index) const noexcept;

    /** This process's pid namespace (the inode of /proc/self/ns/pid, 0 when unknown). */
    static std::uint64_t ownPidNamespace();

private:
    struct Watch
    {
        std::uint64_t word = 0, heartbeat = 0;
        std::chrono::steady_clock::time_point since {};
        bool seen = false;
    };

    bool readSlot (int index, KeyInfo& info) const;
    Health judge (int index, KeyInfo& info, std::uint64_t word);
    bool takeBack (int index, std::uint64_t word, bool processGone);
    std::vector<std::string> takenNames (const KeyId& self, int exceptSlot);
    void writeMeta (int index, std::uint32_t generation, const KeyId& id, const std::string& name, double sampleRateHz, int numChannels);
    void writeName (int index, const std::string& name);
    void writeId (int index, const KeyId& id);
    bool settleCollisions (int index, Claim& claim);

    std::string scope;
    SharedSegment segment;
    KeyLinkLayout::Directory* directory = nullptr;
    std::array<Watch, KeyLinkLayout::numSlots> watches {};
    std::uint64_t pidNamespace = 0;
};
} // namespace voren::link
