#include "host/resources/files/SignatureUtil.h"

#include "core/File.h"
#include "core/Log.h"
#include "core/Setting.h"
#include "engine/crypto/RsaKey.h"

namespace {

const Setting<std::string> kVerificationKey("verificationKey", "");

std::optional<RsaKey> ImportVerificationKey() {
    std::optional<RsaKey> key = RsaKey::FromPublicBlob(kVerificationKey.Get());
    if (!key)
        logging::Warning("the verificationKey setting holds no valid key, so every signature check fails");
    return key;
}

/// `kind` is "file" or "data", for the warning.
bool HasValidSignature(ByteView signedData, const std::string& kind) {
    static const std::optional<RsaKey> key = ImportVerificationKey();
    const auto length = static_cast<size_t>(std::max(SignatureUtil::SigLength, 0));
    if (signedData.size() < length) {
        logging::Warning("verify " + kind + " length less than 128!");
        return false;
    }
    if (key && key->Verify(signedData.subspan(length), signedData.first(length)))
        return true;
    logging::Warning("verify data has invalid signature!");
    return false;
}

bool StripValidSignature(std::optional<Bytes>& data) {
    if (!data || !HasValidSignature(*data, "data"))
        return false;
    data->erase(data->begin(), data->begin() + SignatureUtil::SigLength);
    return true;
}

} // namespace

bool SignatureUtil::VerifyFile(const std::string& path) {
    return file::IsFile(path) && HasValidSignature(file::ReadBytes(path), "file");
}

bool SignatureUtil::LoadAndVerify(InOut<std::optional<Bytes>> data) {
    return StripValidSignature(data);
}

bool SignatureUtil::LoadAndVerifySafe(InOut<std::optional<Bytes>> data) {
    return StripValidSignature(data);
}
