/*
 * Builds the ending scene on a single object: the main camera also carries the video player with
 * its clip, and E1_Ending, which gets a pointer to that player.
 */
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "core/E1_Ending.h"
#include "platform/video.h"

#include <memory>

void BuildEnding(platform::Scene& scene) {
    platform::GameObject& camera = AddMainCamera(scene);
    auto& video = camera.AddComponent<platform::VideoPlayer>();
    video.clip = std::make_shared<platform::VideoClip>(platform::VideoClip{"E1_Ending", 45});
    camera.AddComponent<E1_Ending>().player = &video;
}
