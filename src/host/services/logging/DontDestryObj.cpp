#include "host/services/logging/DontDestryObj.h"

void DontDestryObj::Awake() {
    DontDestroyOnLoad(gameObject());
}
