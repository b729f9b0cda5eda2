#pragma once

#include <link/SharedSegment.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

/** A key-link scope of a test's own: its segments never meet a real user's keys nor another
    test's, and every segment it made is removed when it goes (found in /dev/shm by name). */
class LinkScope
{
public:
    LinkScope()
        : scope ("voren-keylink-test-" + std::to_string ((long) ::getpid()) + "-" + std::to_string (counter()++))
    {
        removeAll();
    }

    ~LinkScope() { removeAll(); }

    LinkScope (const LinkScope&) = delete;
    LinkScope& operator= (const LinkScope&) = delete;

    /** The scope to hand to KeyDirectory, KeySender and KeyReceiver. */
    const std::string& name() const { return scope; }

    /** The names of this scope's segments that exist now (without the leading slash). */
    std::vector<std::string> segments() const
    {
        std::vector<std::string> found;
        const auto prefix = voren::link::SharedSegment::nameFor (scope, "").substr (1);

        if (auto* dir = ::opendir ("/dev/shm"))
        {
            while (auto* entry = ::readdir (dir))
                if (std::string (entry->d_name).rfind (prefix, 0) == 0)
                    found.emplace_back (entry->d_name);

            ::closedir (dir);
        }

        return found;
    }

    void removeAll() const
    {
        for (const auto& segment : segments())
            ::shm_unlink (("/" + segment).c_str());
    }

private:
    static std::atomic<int>& counter()
    {
        static std::atomic<int> n { 0 };
        return n;
    }

    std::string scope;
};
