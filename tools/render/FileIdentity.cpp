/*
 * Compares files by what the file system reports rather than by the spelling of their paths.
 */
#include "FileIdentity.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

juce::String FileIdentity::canonicalPath (const juce::File& file)
{
    char resolved[PATH_MAX];

    // realpath() also fails for a path that does not exist yet.
    if (::realpath (file.getFullPathName().toRawUTF8(), resolved) == nullptr)
        return file.getFullPathName();

    return juce::String (juce::CharPointer_UTF8 (resolved));
}

bool FileIdentity::isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat first, second;

    if (::stat (a.getFullPathName().toRawUTF8(), &first) != 0 || ::stat (b.getFullPathName().toRawUTF8(), &second) != 0)
        return false;

    // Inode numbers are unique only within one device, so both must match.
    return (first.st_dev == second.st_dev && first.st_ino == second.st_ino) || canonicalPath (a) == canonicalPath (b);
}
