#pragma once

#include <juce_core/juce_core.h>

/** Whether two paths name the same file on disk, through links and ".." included. */
class FileIdentity
{
public:
    /** True when both files exist and are one file: the same canonical path, or the same device
        and inode (a hard link). A file that does not exist is the same as no other. */
    static bool isSameFile (const juce::File& a, const juce::File& b);

    /** The path with every link and "." or ".." resolved; the path itself when it cannot be. */
    static juce::String canonicalPath (const juce::File& file);
};
