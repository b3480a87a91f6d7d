#pragma once
// Scratch byte buffers for plaintexts and blobs, reused between calls instead of allocated per
// call. A returned buffer is wiped, so no plaintext lingers in the pool.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace Kestrum::Infrastructure::Encryption {

class BufferPool;

/// A rented buffer; goes back to its pool (wiped) when it goes out of scope.
class PooledBuffer {
public:
    PooledBuffer(BufferPool& pool, std::vector<std::uint8_t> bytes, std::size_t length);
    ~PooledBuffer();
    PooledBuffer(PooledBuffer&& other) noexcept;
    PooledBuffer& operator=(PooledBuffer&&) = delete;
    PooledBuffer(const PooledBuffer&) = delete;
    PooledBuffer& operator=(const PooledBuffer&) = delete;

    std::uint8_t* data() { return _bytes.data(); }
    std::size_t size() const { return _length; }
    std::span<std::uint8_t> Span() { return {_bytes.data(), _length}; }

private:
    BufferPool* _pool;
    std::vector<std::uint8_t> _bytes;
    std::size_t _length;
};

class BufferPool {
public:
    /// The pool the encrypted maps share.
    static BufferPool& Shared();

    /// A buffer of exactly `length` usable bytes (zeroed).
    PooledBuffer Rent(std::size_t length);

private:
    friend class PooledBuffer;
    void Return(std::vector<std::uint8_t> bytes);

    static constexpr std::size_t MaxPooledBuffers = 8;
    static constexpr std::size_t MaxPooledCapacity = 1 << 20;

    std::mutex _mutex;
    std::vector<std::vector<std::uint8_t>> _free;
};

}  // namespace Kestrum::Infrastructure::Encryption
