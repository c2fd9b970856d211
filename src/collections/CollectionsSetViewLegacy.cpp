/*
 * Registers the older set view under its own name, tying names of layout parts to the reference
 * members it inherits from CollectionsSetView. The class has no data of its own: its constructor
 * sets legacy_, and its close button goes straight to the base class's CloseSet. A change to the
 * page's behaviour therefore belongs in the base class, while this list only decides which
 * references the older layout fills.
 */
#include "collections/CollectionsSetViewLegacy.h"

#include "core/ILocalizedTextProvider.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = CollectionsSetViewLegacy;

// The members are declared in CollectionsSetView, so &View::TitleText has the type of a pointer to
// a member of that base. The cast turns it into a pointer to a member of this class, a conversion
// that template deduction does not make by itself. The arrow buttons, the book halves, the
// holographic overlay and CompleteSetBackgroundImage have no entry, so this list gives those
// inherited references nothing to point at.
PF_SIGNAL_VIEW(
    CollectionsSetViewLegacy, "CollectionsSetViewLegacy",
    .Field("TitleText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TitleText))
        .Field("SetIconImage", static_cast<Engine::Ref<Engine::Image> View::*>(&View::SetIconImage))
        .Field("SetIconBackgroundImage", static_cast<Engine::Ref<Engine::Image> View::*>(&View::SetIconBackgroundImage))
        .Field("ProgressSlider", static_cast<Engine::Ref<Engine::Slider> View::*>(&View::ProgressSlider))
        .Field("ProgressText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::ProgressText))
        .Field("ProgressCompleteMark",
               static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::ProgressCompleteMark))
        .Field("CompletionTitleText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::CompletionTitleText))
        .Field("RewardContainer", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardContainer))
        .Field("ShardContainer", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::ShardContainer))
        .Field("RewardTemplate", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardTemplate))
        .Field("ShardTemplate", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::ShardTemplate))
        .Field("CompleteSetPanel", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::CompleteSetPanel))
        .Field("CompleteSetImage", static_cast<Engine::Ref<Engine::Image> View::*>(&View::CompleteSetImage))
        .Field("ArtistNameTag", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::ArtistNameTag))
        .Field("ArtistNameText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::ArtistNameText))
        .Field("PlayNarrativeButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::PlayNarrativeButton))
        .Field("CloseWindowButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::CloseWindowButton)));

}  // namespace Pebblefen::Collections
