#pragma once
// The store or platform a build is made for.
namespace MOSSA {

enum class DeployTargetEnum { Oppo = 0, WebHtml = 1, Vivo = 2, Mossa = 3, Wechat = 4, InstantGame = 5 };

}  // namespace MOSSA
