#pragma once

// One zlib stream compressed in pieces by several threads at once.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velkor
{
namespace Paralel
{
class CThreadPool;
}

// Compresses one zlib stream in pieces of kPiece bytes of input that several threads compress at
// once: each piece is a raw deflate stream primed with the kWindow bytes of input before it (what
// zlib's window would hold there) and ended with a sync flush, so the pieces joined in order make
// one valid stream; its Adler-32 is combined from the pieces'. The bytes depend on the input and
// the level only: not on the number of threads, nor on how the input is split among the calls.
class CPieceDeflater
{
public:
    static constexpr size_t kPiece = size_t(256) << 10;
    static constexpr size_t kWindow = size_t(32) << 10;

    // level as zlib's (Z_DEFAULT_COMPRESSION is 6). The calling thread compresses pieces itself
    // and shares them with up to helpers tasks on pool (none without a pool).
    CPieceDeflater(int level, Paralel::CThreadPool* pool, size_t helpers);
    // The level zlib compresses at for level (Z_DEFAULT_COMPRESSION is 6).
    static int LevelOf(int level);
    ~CPieceDeflater();
    CPieceDeflater(CPieceDeflater const&) = delete;
    CPieceDeflater& operator=(CPieceDeflater const&) = delete;

    // Appends input: its whole pieces are compressed before it returns, a part under a piece is
    // kept for the next call. False once a piece could not be compressed (then always).
    bool Add(unsigned char const* data, size_t size);
    // Compresses the part kept, so that the output so far ends on a byte.
    bool Flush();
    // Flushes and ends the stream: its last block and the Adler-32 of the input.
    bool Finish();

    // The output made and not taken yet; Take moves up to room bytes of it to out.
    size_t Pending() const { return m_output.size() - m_taken; }
    size_t Take(unsigned char* out, size_t room);

    bool Finished() const { return m_finished; }
    bool Failed() const { return m_failed; }
    // The Adler-32 of the input compressed so far.
    uint32_t Adler() const { return m_adler; }

    // A piece made ahead of the stream from what should be its input: the piece at index i is the
    // input [i * kPiece, (i + 1) * kPiece). crc is the CRC-32 of its window and input, adler the
    // Adler-32 of its input; out is empty where it was not made.
    struct stKnownPiece
    {
        std::vector<unsigned char> out;
        uint32_t adler = 0;
        uint32_t crc = 0;
    };
    // Makes a known piece of data primed with the window before it (at most kWindow bytes).
    static bool MakePiece(int level, unsigned char const* window, size_t windowSize, unsigned char const* data,
                          size_t size, stKnownPiece& made);
    // Pieces made ahead at this deflater's level: a whole piece of the input at its index whose
    // window and input have the same checksums is taken as made instead of compressed. The bytes
    // are the same either way.
    void Know(std::vector<stKnownPiece> pieces) { m_known = std::move(pieces); }
    // The pieces taken so.
    size_t KnownTaken() const { return m_knownTaken; }

    struct stPiece;

private:
    bool Compress(std::vector<stPiece>& pieces);

    int m_level;
    Paralel::CThreadPool* m_pool;
    size_t m_helpers;
    std::vector<unsigned char> m_output;
    size_t m_taken = 0;
    // The input not compressed yet (under a piece), and the kWindow bytes of input before it.
    std::vector<unsigned char> m_carry;
    std::vector<unsigned char> m_before;
    uint32_t m_adler;
    // The whole pieces of input compressed so far, and pieces made ahead.
    size_t m_pieces = 0;
    std::vector<stKnownPiece> m_known;
    size_t m_knownTaken = 0;
    bool m_finished = false;
    bool m_failed = false;
};
} // namespace Velkor
