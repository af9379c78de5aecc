#pragma once
// Where downloadable resources come from.
namespace MOSSA {

enum class WebResLoadFrom { LocalStreamingAssets = 0, LocalServer = 1, CDNServer = 2 };

}  // namespace MOSSA
