#include "content/episode1/Episode1Components.h"

#include "content/rooms/CommonComponents.h"
#include "core/Credits_Setting.h"
#include "core/E1_Ending.h"
#include "core/E1_GameOver.h"
#include "core/E1_GameOver_Load.h"
#include "core/Teaser_Manager.h"
#include "presentation/Credits_Animation.h"
#include "presentation/End_Credits.h"

namespace {

void RegisterSceneFlowTypes(ComponentRegistry& registry) {
    registry.Register<E1_GameOver>("E1_GameOver")
        .Field("textObject", &E1_GameOver::textObject)
        .Field("englishText", &E1_GameOver::englishText)
        .Field("persianText", &E1_GameOver::persianText);
    registry.Register<E1_GameOver_Load>("E1_GameOver_Load")
        .Operation("OnTap", &E1_GameOver_Load::OnTap);
    registry.Register<E1_Ending>("E1_Ending").Field("player", &E1_Ending::player);
    registry.Register<Teaser_Manager>("Teaser_Manager")
        .Field("teaser_EN", &Teaser_Manager::teaser_EN)
        .Field("teaser_FA", &Teaser_Manager::teaser_FA)
        .Operation("OnTap", &Teaser_Manager::OnTap);
    registry.Register<Credits_Setting>("Credits_Setting")
        .Field("enLogo", &Credits_Setting::enLogo)
        .Field("faLogo", &Credits_Setting::faLogo);
    registry.Register<Credits_Animation>("Credits_Animation")
        .Field("logo_EN", &Credits_Animation::logo_EN)
        .Field("logo_FA", &Credits_Animation::logo_FA)
        .Field("imageEn", &Credits_Animation::imageEn)
        .Field("imageFa", &Credits_Animation::imageFa);
    registry.Register<End_Credits>("End_Credits");
}

ComponentRegistry MakeRegistry() {
    ComponentRegistry registry;
    RegisterCommonComponents(registry);
    RegisterSceneFlowTypes(registry);
    return registry;
}

} // namespace

const ComponentRegistry& Episode1Components() {
    static const ComponentRegistry registry = MakeRegistry();
    return registry;
}
