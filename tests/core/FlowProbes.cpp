/*
 * Registers the five probe windows as component types during static initialisation, so that the
 * layouts the fixture writes can create them by name.
 */
#include "FlowFixture.h"

#include "platform/res/ComponentRegistrar.h"

namespace flowtest {
namespace {

template <class T>
void Describe(T& type) {
    // The name must equal the key in the written JSON; it is what makes ForeverView load with the
    // flag set.
    type.Field("IsForever", &BaseView::IsForever);
}

const platform::ComponentRegistrar<TapView> tapView("TapView", [](auto& type) { Describe(type); });
const platform::ComponentRegistrar<GameView> gameView("GameView", [](auto& type) { Describe(type); });
const platform::ComponentRegistrar<ChangeSceneView> changeSceneView("ChangeSceneView",
                                                                    [](auto& type) { Describe(type); });
const platform::ComponentRegistrar<CoinView> coinView("CoinView", [](auto& type) { Describe(type); });
const platform::ComponentRegistrar<ForeverView> foreverView("ForeverView",
                                                            [](auto& type) { Describe(type); });

}  // namespace
}  // namespace flowtest
