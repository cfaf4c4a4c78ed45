// Output in large blocks: millions of short rows would otherwise cost a
// library call each.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kalto_calc {

class BufferedOutput {
public:
    explicit BufferedOutput(std::FILE* file, size_t size = 1 << 20) : file_(file), buffer_(size) {}
    // Into memory, for a thread's block that is written later: each flush
    // appends to *memory.
    explicit BufferedOutput(std::string* memory, size_t size = 1 << 16) : memory_(memory), buffer_(size) {}
    ~BufferedOutput() { flush(); }
    // From now on into *memory (what is held goes where it was bound).
    void into(std::string* memory) {
        flush();
        memory_ = memory;
    }
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    void put(std::string_view text) {
        if (text.empty()) return;  // its data() may be null, which memcpy may not get
        if (text.size() > buffer_.size() - used_) {
            flush();
            if (text.size() > buffer_.size()) {
                write(text.data(), text.size());
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    // Room for n bytes, to be filled at once and counted by commit(n): a row
    // goes out with one check of the room left. n must not exceed the size.
    char* reserve(size_t n) {
        if (n > buffer_.size() - used_) flush();
        return buffer_.data() + used_;
    }
    void commit(size_t n) { used_ += n; }
    size_t capacity() const { return buffer_.size(); }

    void put(char c) {
        if (used_ == buffer_.size()) flush();
        buffer_[used_++] = c;
    }
    void pad(size_t n) {
        while (n-- > 0) put(' ');
    }
    void flush() {
        if (used_ > 0) write(buffer_.data(), used_);
        used_ = 0;
        if (file_) std::fflush(file_);
    }
    // TRUE when every byte reached the file.
    bool ok() const { return ok_; }

private:
    void write(const char* data, size_t n) {
        if (memory_) memory_->append(data, n);
        if (file_ && std::fwrite(data, 1, n, file_) != n) ok_ = false;
    }

    std::FILE* file_ = nullptr;
    std::string* memory_ = nullptr;
    std::vector<char> buffer_;
    size_t used_ = 0;
    bool ok_ = true;
};

}  // namespace kalto_calc
