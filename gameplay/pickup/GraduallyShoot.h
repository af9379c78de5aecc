#pragma once
// The auto-throw pickup as levels place it: it removes itself before its first frame, so it never
// reaches a couple (a shoot buff starts only from a buff pickup that carries the type in another way).
#include "gameplay/pickup/BuffBaseController.h"

class GraduallyShoot : public BuffBaseController {
public:
    void Awake() override;
    void Start() override;
};
