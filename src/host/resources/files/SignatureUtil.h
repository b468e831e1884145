#pragma once

#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/Markers.h"

/// Signed data: an RSA signature over the SHA-1 of the payload, then the payload. The key is the `verificationKey`
/// setting; without a valid one every check fails.
class SignatureUtil {
public:
    static inline int SigLength = 128;

    static bool VerifyFile(const std::string& path);
    /// On success `data` becomes the payload.
    static bool LoadAndVerify(InOut<std::optional<Bytes>> data);
    static bool LoadAndVerifySafe(InOut<std::optional<Bytes>> data);
};
