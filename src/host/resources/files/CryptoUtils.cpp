#include "host/resources/files/CryptoUtils.h"

#include <algorithm>

#include "core/Error.h"
#include "engine/crypto/BlockCipher.h"

namespace {

Bytes FilledToBlocks(ByteView bytes) {
    const size_t block = std::max(CryptoUtils::block_size(), 1u);
    Bytes blocks((bytes.size() + block - 1) / block * block);
    std::ranges::copy(bytes, blocks.begin());
    return blocks;
}

uint64_t PlainLengthOf(ByteView frame) {
    uint64_t length = 0;
    for (int index = 0; index < CryptoUtils::OrigLengthBytesSize; ++index)
        length |= uint64_t{frame[index]} << (8 * index);
    return length;
}

} // namespace

bool CryptoUtils::decrypt(InOut<Bytes> data, uint32_t length) {
    return length <= data.size() && cipher::Decrypt({data.data(), length});
}

bool CryptoUtils::encrypt(InOut<Bytes> data, uint32_t length) {
    return length <= data.size() && cipher::Encrypt({data.data(), length});
}

uint32_t CryptoUtils::block_size() {
    return cipher::kBlockSize;
}

Bytes CryptoUtils::ResizeArray(ByteView input, int newLength) {
    if (newLength < 0)
        throw RangeError("the new length is negative");
    Bytes resized(static_cast<size_t>(newLength));
    std::copy_n(input.begin(), std::min(input.size(), resized.size()), resized.begin());
    return resized;
}

bool CryptoUtils::EncryptData(InOut<Bytes> data) {
    const uint64_t length = data.size();
    Bytes blocks = FilledToBlocks(data);
    if (length > INT32_MAX || !encrypt(blocks, static_cast<uint32_t>(blocks.size())))
        return false;
    data.clear();
    for (int index = 0; index < OrigLengthBytesSize; ++index)
        data.push_back(static_cast<uint8_t>(length >> (8 * index)));
    data.insert(data.end(), blocks.begin(), blocks.end());
    return true;
}

bool CryptoUtils::DecryptData(InOut<Bytes> data) {
    if (data.size() < OrigLengthBytesSize || data.size() > UINT32_MAX)
        return false;
    const uint64_t length = PlainLengthOf(data);
    const ByteView cipherText = ByteView(data).subspan(OrigLengthBytesSize);
    if (length > INT32_MAX || length > cipherText.size())
        return false;
    Bytes blocks = FilledToBlocks(cipherText);
    if (!decrypt(blocks, static_cast<uint32_t>(blocks.size())))
        return false;
    blocks.resize(length);
    data = std::move(blocks);
    return true;
}
