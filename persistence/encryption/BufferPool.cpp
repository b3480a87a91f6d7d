/*
 * Lends out byte buffers and takes them back through the destructor of PooledBuffer. Rent picks a
 * free buffer or allocates one, and Return wipes it before keeping or dropping it. The lock guards
 * only the free list, and the pool must outlive its rented buffers.
 */
#include "persistence/encryption/BufferPool.h"

#include "engine/crypto/SecureMemory.h"

namespace Kestrum::Infrastructure::Encryption {

PooledBuffer::PooledBuffer(BufferPool& pool, std::vector<std::uint8_t> bytes, std::size_t length)
    : _pool(&pool), _bytes(std::move(bytes)), _length(length) {}

PooledBuffer::PooledBuffer(PooledBuffer&& other) noexcept
    : _pool(other._pool), _bytes(std::move(other._bytes)), _length(other._length) {
    // A null pool tells the destructor of the moved-from buffer to return nothing.
    other._pool = nullptr;
    other._length = 0;
}

PooledBuffer::~PooledBuffer() {
    if (_pool != nullptr) _pool->Return(std::move(_bytes));
}

BufferPool& BufferPool::Shared() {
    static BufferPool pool;
    return pool;
}

PooledBuffer BufferPool::Rent(std::size_t length) {
    std::vector<std::uint8_t> bytes;
    {
        std::lock_guard lock(_mutex);
        // The smallest free buffer that fits keeps big buffers for big values.
        std::size_t best = _free.size();
        // An index equal to the list's size means none found. With free sizes 64, 4096 and 256, a
        // request for 200 takes the 256.
        for (std::size_t i = 0; i < _free.size(); ++i)
            if (_free[i].size() >= length && (best == _free.size() || _free[i].size() < _free[best].size())) best = i;
        if (best != _free.size()) {
            bytes = std::move(_free[best]);
            _free.erase(_free.begin() + static_cast<std::ptrdiff_t>(best));
        }
    }
    if (bytes.size() < length) bytes.assign(length, 0);
    return PooledBuffer(*this, std::move(bytes), length);
}

void BufferPool::Return(std::vector<std::uint8_t> bytes) {
    // Wiped ahead of the size check, so buffers too big to keep are cleared as well.
    Engine::SecureMemory::Zero(bytes);
    if (bytes.size() > MaxPooledCapacity) return;
    std::lock_guard lock(_mutex);
    if (_free.size() < MaxPooledBuffers) _free.push_back(std::move(bytes));
}

}  // namespace Kestrum::Infrastructure::Encryption
