/*
 * Makes damaged copies of a valid file and hands each to a reader, both as a file on disk and as
 * bytes. RunMutations first checks that the undamaged file is accepted, then draws copies from one
 * FileMutator, times each read, validates the process heaps and gathers problems in a report. The
 * mutator's random state carries on from call to call, so repeating a given copy takes the same
 * seed and all the draws before it.
 */
#include "FileMutation.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <vector>

namespace test_support {

namespace {

constexpr int kMaxMutations = 3;
// Later problems still raise problemCount but add no text, which keeps the report short when many
// copies fail.
constexpr std::size_t kProblemsKept = 5;

// Numbers a reader may take for a count, a size or a coordinate.
constexpr const char* kExtremeNumbers[] = {
    "0",           "-1",         "65",   "129",  "999999999",  "2147483647", "2147483648", "-2147483648",
    "4294967295", "18446744073709551616", "1e308", "-1e308", "1e999", "nan", "inf", "0x7fffffff",
};
constexpr std::uint32_t kExtremeWords[] = {0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x00010000u};

// MutateOnce draws a number from 0 to kMutationCount - 1, so the values must stay consecutive with
// kMutationCount last.
enum Mutation {
    kTruncate,
    kFlipBits,
    kRandomByte,
    kInsertBytes,
    kDeleteRun,
    kRepeatRun,
    kExtremeNumber,
    kExtremeWord,
    kRepeatLine,
    kDropLine,
    kUtf16,
    kByteOrderMark,
    kHighBytes,
    kNulBytes,
    kBareCarriageReturns,
    kEmpty,
    kMutationCount,
};

// Indexed by Mutation, so the order must match. An enumerator added without a name leaves a null
// pointer here, which MutateOnce cannot assign to a std::string.
constexpr const char* kMutationNames[kMutationCount] = {
    "truncate", "flip bits",   "random byte",   "insert bytes", "delete run",      "repeat run",
    "number",   "binary word", "repeat line",   "drop line",    "UTF-16",          "byte-order mark",
    "high bytes", "NUL bytes", "bare CRs",      "empty",
};

// Pairs each byte with a zero byte and decodes nothing: "A" becomes 41 00, or 00 41 when
// bigEndian, and a two-byte UTF-8 character becomes two units.
std::string ToUtf16(const std::string& bytes, bool bigEndian)
{
    std::string wide;
    for (char c : bytes) {
        const char high = 0;
        wide += bigEndian ? high : c;
        wide += bigEndian ? c : high;
    }
    return wide;
}

// Start and length of the line that holds `at`, its end included.
std::pair<std::size_t, std::size_t> LineAround(const std::string& bytes, std::size_t at)
{
    // The search begins before `at`, so a newline belongs to the line it ends. With no earlier
    // newline, npos + 1 wraps to 0. In "ab\ncd", position 2 gives start 0 and length 3, position 3
    // gives start 3 and length 2.
    const std::size_t start = at == 0 ? 0 : bytes.rfind('\n', at - 1) + 1;
    std::size_t end = bytes.find('\n', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    return {start, end - start};
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

FileMutator::FileMutator(std::string valid, std::uint32_t seed)
    : m_valid(std::move(valid))
    , m_random(seed)
{
}

std::size_t FileMutator::Position(const std::string& bytes, bool end)
{
    // With `end`, the place just past the last byte counts too, which suits insertions. Without it
    // the result is a valid index, except that an empty string gives 0.
    const std::size_t last = bytes.empty() ? 0 : bytes.size() - (end ? 0 : 1);
    return std::uniform_int_distribution<std::size_t>(0, last)(m_random);
}

std::string FileMutator::Next(std::string* kinds)
{
    // Damage does not build up across copies, but the one to three mutations within a copy do
    // stack, giving kinds such as "drop line+UTF-16".
    std::string bytes = m_valid;
    std::string names;
    const int count = std::uniform_int_distribution<int>(1, kMaxMutations)(m_random);
    for (int i = 0; i < count; ++i) {
        std::string kind;
        MutateOnce(bytes, kind);
        names += (names.empty() ? "" : "+") + kind;
    }
    if (kinds)
        *kinds = names;
    return bytes;
}

void FileMutator::MutateOnce(std::string& bytes, std::string& kind)
{
    const auto mutation = static_cast<Mutation>(std::uniform_int_distribution<int>(0, kMutationCount - 1)(m_random));
    // Set before the early returns, so a mutation is named even when it finds nothing to change.
    kind = kMutationNames[mutation];
    auto byte = [this] { return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(m_random)); };
    // An earlier mutation of the same copy may have emptied the bytes, and then there is no index
    // to change; only an insertion still works.
    if (bytes.empty() && mutation != kInsertBytes)
        return;
    switch (mutation) {
    case kTruncate:
        // The position is below the size, so at least one byte is lost.
        bytes.resize(Position(bytes));
        break;
    case kFlipBits: {
        const int flips = std::uniform_int_distribution<int>(1, 4)(m_random);
        for (int i = 0; i < flips; ++i)
            bytes[Position(bytes)] ^= static_cast<char>(1 << std::uniform_int_distribution<int>(0, 7)(m_random));
        break;
    }
    case kRandomByte:
        bytes[Position(bytes)] = byte();
        break;
    case kInsertBytes: {
        std::string inserted(std::uniform_int_distribution<std::size_t>(1, 16)(m_random), '\0');
        for (char& c : inserted)
            c = byte();
        bytes.insert(Position(bytes, true), inserted);
        break;
    }
    case kDeleteRun: {
        const std::size_t at = Position(bytes);
        bytes.erase(at, std::uniform_int_distribution<std::size_t>(1, 64)(m_random));
        break;
    }
    case kRepeatRun: {
        const std::size_t at = Position(bytes);
        // The run is copied out before the insertion, and substr cuts it short at the end of the
        // bytes.
        const std::string run = bytes.substr(at, std::uniform_int_distribution<std::size_t>(1, 256)(m_random));
        bytes.insert(Position(bytes, true), run);
        break;
    }
    case kExtremeNumber: {
        // The digit run around a random digit, a sign and a fraction included.
        std::vector<std::size_t> digits;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (IsDigit(bytes[i]) && (i == 0 || !IsDigit(bytes[i - 1])))
                digits.push_back(i);
        if (digits.empty())
            return;
        // Digits after a point form a start of their own. In "x=-12.5;" picking the 1 replaces
        // "-12.5", while picking the 5 replaces just "5".
        std::size_t start = digits[std::uniform_int_distribution<std::size_t>(0, digits.size() - 1)(m_random)];
        if (start > 0 && bytes[start - 1] == '-')
            --start;
        std::size_t end = start + 1;
        while (end < bytes.size() && (IsDigit(bytes[end]) || bytes[end] == '.'))
            ++end;
        const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, std::size(kExtremeNumbers) - 1)(m_random);
        bytes.replace(start, end - start, kExtremeNumbers[pick]);
        break;
    }
    case kExtremeWord: {
        if (bytes.size() < 4)
            return;
        // Rounds down to a multiple of four. With 10 bytes and position 9 the word starts at 8,
        // and the loop writes only its two low bytes, so the size never changes.
        const std::size_t at = Position(bytes) / 4 * 4;
        const std::uint32_t word =
            kExtremeWords[std::uniform_int_distribution<std::size_t>(0, std::size(kExtremeWords) - 1)(m_random)];
        for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
            bytes[at + i] = static_cast<char>(word >> (8 * i));
        break;
    }
    case kRepeatLine: {
        const auto [start, length] = LineAround(bytes, Position(bytes));
        const std::string line = bytes.substr(start, length);
        const int times = std::uniform_int_distribution<int>(1, 200)(m_random);
        std::string repeated;
        for (int i = 0; i < times; ++i)
            repeated += line;
        // The copies join the original line, which then occurs 2 to 201 times in a row. A last
        // line without a newline runs together with its copies.
        bytes.insert(start, repeated);
        break;
    }
    case kDropLine: {
        const auto [start, length] = LineAround(bytes, Position(bytes));
        bytes.erase(start, length);
        break;
    }
    case kUtf16:
        // The mark and the byte order are drawn separately, so a little-endian mark may stand
        // before big-endian text.
        bytes = (std::uniform_int_distribution<int>(0, 1)(m_random) ? std::string("\xFF\xFE", 2) : std::string()) +
                ToUtf16(bytes, std::uniform_int_distribution<int>(0, 3)(m_random) == 0);
        break;
    case kByteOrderMark:
        bytes.insert(0, std::uniform_int_distribution<int>(0, 1)(m_random) ? "\xEF\xBB\xBF" : "\xFF\xFE");
        break;
    case kHighBytes: {
        constexpr char kHigh[] = {'\x80', '\xC3', '\xE4', '\xF0', '\xFF', '\xC0'};
        const int count = std::uniform_int_distribution<int>(1, 8)(m_random);
        for (int i = 0; i < count; ++i)
            bytes[Position(bytes)] = kHigh[std::uniform_int_distribution<std::size_t>(0, std::size(kHigh) - 1)(m_random)];
        break;
    }
    case kNulBytes: {
        const int count = std::uniform_int_distribution<int>(1, 4)(m_random);
        for (int i = 0; i < count; ++i)
            bytes[Position(bytes)] = '\0';
        break;
    }
    case kBareCarriageReturns:
        // The length stays the same; a CRLF ending becomes two carriage returns.
        std::replace(bytes.begin(), bytes.end(), '\n', '\r');
        break;
    case kEmpty:
        bytes.clear();
        break;
    case kMutationCount:
        break;
    }
}

bool ProcessHeapsValid()
{
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(static_cast<DWORD>(std::size(heaps)), heaps);
    for (DWORD i = 0; i < count && i < std::size(heaps); ++i)
        if (!::HeapValidate(heaps[i], 0, nullptr))
            return false;
    return true;
}

bool WriteFileBytes(const CString& path, const std::string& bytes)
{
    FILE* file = _wfopen(path, L"wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is called first, so the file is closed even after a short write. Its result counts
    // because buffered bytes may fail only when they are flushed.
    return std::fclose(file) == 0 && written;
}

MutationReport RunMutations(const std::string& valid, std::uint32_t seed, int count, const CString& path,
                            const std::function<ReadCheck(const std::string& bytes)>& read)
{
    MutationReport report;
    // If the valid file were refused, refusals of damaged copies would show nothing. The order
    // also puts the file on disk before `read` runs.
    if (!WriteFileBytes(path, valid) || !read(valid).accepted || !ProcessHeapsValid()) {
        report.problems.push_back("the valid file was not taken");
        ++report.problemCount;
        return report;
    }
    FileMutator mutator(valid, seed);
    for (int run = 0; run < count; ++run) {
        std::string kinds;
        const std::string bytes = mutator.Next(&kinds);
        if (!WriteFileBytes(path, bytes)) {
            report.problems.push_back("the copy could not be written");
            ++report.problemCount;
            return report;
        }

        const auto begin = std::chrono::steady_clock::now();
        ReadCheck check = read(bytes);
        // Taken before the heap check, so neither that nor writing the copy counts towards the
        // slowest read.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        // A problem the reader's check has already found is kept rather than replaced by the heap
        // message.
        if (check.problem.empty() && !ProcessHeapsValid())
            check.problem = "a process heap is damaged";
        ++report.runs;
        report.accepted += check.accepted ? 1 : 0;
        if (ms > report.slowestMs) {
            report.slowestMs = ms;
            report.slowestKinds = kinds;
        }
        if (!check.problem.empty()) {
            if (report.problems.size() < kProblemsKept)
                report.problems.push_back("copy " + std::to_string(run) + " (" + kinds + "): " + check.problem);
            ++report.problemCount;
        }
    }
    return report;
}

} // namespace test_support
