#pragma once
// Mutated copies of one valid file for the file readers' robustness tests,
// the same copies for the same seed: truncations, bit flips, bytes inserted,
// removed or repeated, numbers and binary words made huge or negative, lines
// repeated or dropped, and the text in other encodings (UTF-16, byte-order
// marks, bytes that are no UTF-8, NULs, bare CRs).

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/String.h"

namespace test_support {

class FileMutator {
public:
    FileMutator(std::string valid, std::uint32_t seed);

    // The next copy: one to three mutations of the valid file. `kinds`
    // receives their names, separated by '+'.
    std::string Next(std::string* kinds = nullptr);

private:
    void MutateOnce(std::string& bytes, std::string& kind);
    std::size_t Position(const std::string& bytes, bool end = false);

    std::string m_valid;
    std::mt19937 m_random;
};

struct MutationReport {
    int runs = 0;
    int accepted = 0;
    // The first problems found, each with the mutation that led to it.
    std::vector<std::string> problems;
    int problemCount = 0;
    double slowestMs = 0;
    std::string slowestKinds;
};

// What the reader made of one copy: whether it took the file, and what
// went wrong (empty when the reader kept its contract).
struct ReadCheck {
    bool accepted = false;
    std::string problem;
};

// Creates or replaces the file with the bytes.
bool WriteFileBytes(const CString& path, const std::string& bytes);

// Writes `valid` and then `count` mutated copies of it to `path` one after
// another and runs `read` on each; the valid file must be taken. After every run the process heaps must still be
// whole, so a reader that wrote past a buffer shows here even when it did
// not crash.
MutationReport RunMutations(const std::string& valid, std::uint32_t seed, int count, const CString& path,
                            const std::function<ReadCheck(const std::string& bytes)>& read);

// Whether every heap of the process passes its own consistency check.
bool ProcessHeapsValid();

} // namespace test_support
