/*
 * Attaches scaling and offset effects to list views: each method creates an effect, initialises it
 * with the list and its settings, calls CheckOnUpdateCallback and returns the effect.
 */
#include "host/ui/extensions/UiExtension.h"

#include "host/ui/widgets/ArchScaleListData.h"
#include "host/ui/widgets/OffsetListData.h"

using namespace Toolkit;

Ref<ArchScaleListData> UiExtension::AddArchScale(ListView& gList, float edgeScale, float middleScale,
                                                 ArchScaleType archScaleType, EaseType scaleEase) {
    const Ref<ArchScaleListData> effect = New<ArchScaleListData>();
    effect->Init(gList, edgeScale, middleScale, archScaleType, scaleEase);
    // Init has to come first, as it gives the effect its list and settings.
    effect->CheckOnUpdateCallback();
    return effect;
}

Ref<OffsetListData> UiExtension::AddOffsetItem(ListView& gList, float startOffset, float endOffset,
                                               EaseType offsetEase) {
    const Ref<OffsetListData> effect = New<OffsetListData>();
    effect->Init(gList, startOffset, endOffset, offsetEase);
    effect->CheckOnUpdateCallback();
    return effect;
}
