"""Shared helpers of the content generators: node trees, materials, animation clips and controllers,
particle effects, and a writer that puts resources under the game's resource folder.

A generator script imports this package (tools/contentlib on sys.path), builds plain data with it and
hands it to an Output; everything it writes is a JSON resource the engine's loaders read
(platform/res/README.md, platform/anim, platform/render/Material.h)."""

from .layers import LAYER, TAG
from .node import Node, ref, instance
from .materials import Materials, hex_color
from .anim import Clip, Controller
from .effects import particles
from .output import Output, run

__all__ = ["LAYER", "TAG", "Node", "ref", "instance", "Materials", "hex_color", "Clip", "Controller",
           "particles", "Output", "run"]
