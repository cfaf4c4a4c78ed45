// Tells whether anything has changed at a few paths since they were last
// looked at, at the cost of one read of a notification queue: a program with
// no message loop (kalto-calc) that reads a data file a value at a time would
// otherwise ask the file system about the file once a value. The kernel
// queues a notice within the call that changes a watched file or folder, so
// a change that another process has finished is in the queue before the next
// question.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "win16/unique_fd.h"

namespace win16 {

class FileWatch {
public:
    // Watches each of these system paths afresh (a file: its contents and
    // status, through a symbolic link; a folder: the names in it and its own
    // status), forgetting what was watched before. Call it before looking at
    // the files, so that a change made while they are read is noticed too.
    // Returns false, watching nothing, when one can't be watched.
    bool watch(const std::vector<std::string>& paths);
    // Stops watching.
    void stop();
    // Whether the paths are watched and nothing has happened to them since
    // watch(). A false answer stays false until the next watch().
    bool quiet();

private:
    // Reads the whole queue; draining, it only empties it. Whether the
    // watched paths are quiet.
    bool quiet(bool draining);

    // One queue for the object's life: closing an inotify queue waits for
    // the kernel to retire its watches (milliseconds), removing a watch does
    // not; a removed watch's last notice (IN_IGNORED) is told apart by its
    // number.
    UniqueFd queue_;
    // A child made by fork shares the queue with its parent, and each would
    // read the other's notices: the child makes a queue of its own.
    pid_t owner_ = 0;
    std::vector<int> watches_;
    bool armed_ = false;
};

}  // namespace win16
