#pragma once
// PKWARE Data Compression Library "implode" stream format: our own codec.
// Streams start with two bytes: literal coding (0 binary, 1 ASCII) and the
// dictionary size code (4, 5, 6 for 1024, 2048, 4096 bytes).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace plat::dcl {

enum class Literals : std::uint8_t { Binary = 0, Ascii = 1 };

// Pieces of data on their way: a source fills up to n bytes of the buffer and
// answers how many (0 only at its end); a sink takes the bytes it is handed.
// Either may raise to stop the work.
using Source = std::function<std::size_t(std::uint8_t* buffer, std::size_t n)>;
using Sink = std::function<void(const std::uint8_t* data, std::size_t n)>;

// Compresses `input` into one complete stream (end marker included).
// dictionarySize must be 1024, 2048 or 4096; anything else raises plat::Error 5.
std::vector<std::uint8_t> implode(std::span<const std::uint8_t> input,
                                  Literals literals = Literals::Ascii,
                                  unsigned dictionarySize = 4096);

// The same stream, read from `in` and handed to `out` piece by piece: memory
// stays the same whatever the size of the input.
void implode(const Source& in, const Sink& out, Literals literals = Literals::Ascii,
             unsigned dictionarySize = 4096);

// Status codes of explode.
enum Status : int {
  kOk = 0,
  kBadHeader = 1,     // unknown literal coding or dictionary size
  kTruncated = 2,     // input ended before the end marker
  kBadData = 3,       // a distance before the start of the output, or a bad code
  kTooLarge = 4,      // the output would pass the caller's maximum
};

inline constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// Extracts any variant of the format into `output` (replacing what it held).
// On failure `output` holds what was extracted before the fault and the status
// says why; never reads or writes out of bounds. Bytes after the end marker
// are ignored. Output past `maxOutput` bytes is never made: the literal or copy
// that would pass it stops the extraction with kTooLarge, and no more than
// about `maxOutput` bytes are ever allocated.
int explode(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output,
            std::size_t maxOutput = kNoLimit);

// The same extraction, the stream read from `in` and the output handed to
// `out` piece by piece, never more than a dictionary and some buffers held:
// on failure `out` has had what was extracted before the fault.
int explode(const Source& in, const Sink& out, std::size_t maxOutput = kNoLimit);

}  // namespace plat::dcl
