"""The effect templates ("Particles/..."): bold, short (at most 1.5 s) and removing themselves when done.
Particles are soft discs; effects that must read as a shape (the emoji) add a small animated model."""

from contentlib import Clip, Node
from contentlib.effects import particles
from palette import BAD, GOLD, GOOD, PINK, WHITE
from props import heart


def _pop_clip(path, size, rise, seconds=1.2):
    """Scale in with an overshoot, float up, shrink away."""
    c = Clip(loop=False, length=seconds)
    c.scale(path, [(0, (0.01, 0.01, 0.01)), (0.15, (size * 1.25,) * 3), (0.3, (size,) * 3), (seconds - 0.25, (size,) * 3),
                   (seconds, (0.01, 0.01, 0.01))])
    c.pos(path, [(0, (0, 0, 0)), (seconds, (0, rise, 0))])
    return c


def effects(mats, output):
    out = {}

    def burst(name, *layers):
        root = Node(name)
        for i, kwargs in enumerate(layers):
            target = root if i == 0 else root.child(f"Layer{i}")
            params = dict(kwargs)
            if i:
                params["destroy"] = False
            particles(target, **params)
        out[f"Particles/{name}"] = root
        return root

    # A gear was hit: white-gold sparkles and a pink puff.
    burst("Effect_Hit", dict(color="#FFF6C2", count=22, lifetime=0.5, speed=5, size=0.28, end_size=0.05, angle=180,
                             additive=True, duration=0.1),
          dict(color="#FFC2DACC", count=6, lifetime=0.4, speed=1.2, size=0.6, end_size=1.1, angle=180, duration=0.1))
    # The throw heart filled up: a small pink twinkle.
    burst("Effect_Hit_2", dict(color="#FF8FC4", count=10, lifetime=0.35, speed=2, size=0.18, end_size=0.02, angle=180,
                               additive=True, duration=0.05))
    # Something was eaten or picked up: a green-gold fountain.
    burst("Effect_Eat", dict(color=GOOD, end_color="#FFF6C200", count=18, lifetime=0.6, speed=3.5, size=0.22,
                             end_size=0.05, angle=35, gravity=0.6, duration=0.1),
          dict(color="#FFFFFFAA", count=5, lifetime=0.35, speed=0.8, size=0.5, end_size=0.9, angle=180, duration=0.05))
    # A glass box broke: pale blue shards falling.
    burst("Effect_Trap_2", dict(color="#CFF4FF", end_color="#8FD8FF00", count=28, lifetime=0.8, speed=4, size=0.2,
                                end_size=0.12, angle=180, gravity=1.0, radius=0.4, duration=0.05))
    # A glass wall broke: a bigger shower of shards.
    burst("Ting01_T04", dict(color="#E6FAFF", end_color="#8FD8FF00", count=45, lifetime=0.9, speed=5, size=0.24,
                             end_size=0.12, angle=180, gravity=1.2, radius=0.8, duration=0.05),
          dict(color="#FFFFFFCC", count=8, lifetime=0.3, speed=1, size=0.9, end_size=1.6, angle=180, duration=0.05))
    # A balloon burst: confetti and a puff.
    burst("Effect_Trap_10", dict(color=PINK, end_color="#8C6CFF00", count=30, lifetime=0.9, speed=4.5, size=0.16,
                                 end_size=0.1, angle=180, gravity=0.8, radius=0.3, duration=0.05),
          dict(color="#FFE066", end_color="#3DDC8400", count=20, lifetime=0.9, speed=4, size=0.14, end_size=0.1,
               angle=180, gravity=0.8, duration=0.05),
          dict(color="#FFFFFFAA", count=6, lifetime=0.3, speed=1, size=0.5, end_size=1.2, angle=180, duration=0.05))
    # The shoot buff started: hearts swirling up around the couple.
    buff = burst("buff_aixin", dict(color=PINK, end_color="#FF5FA200", count=12, rate=14, lifetime=0.7, speed=1.6,
                                    size=0.26, end_size=0.08, angle=25, radius=0.6, duration=0.7))
    buff.add(heart(mats, "Icon", PINK, 0.01, lit=False))
    output.write("Anim/Effects/HeartPop", _pop_clip("Icon", 0.5, 0.6))
    buff.component("Animation", Clip="Anim/Effects/HeartPop", PlayAutomatically=True)

    # Love went up a level: a big heart pops out over the couple with pink sparks.
    love = burst("Emoji_Love", dict(color="#FF8FC4", end_color="#FFFFFF00", count=14, lifetime=0.8, speed=2.2,
                                    size=0.2, end_size=0.04, angle=180, additive=True, duration=0.3))
    love.add(heart(mats, "Icon", PINK, 0.01, lit=False))
    icon = love.find("Icon")
    icon.add(heart(mats, "Shine", "#FFC2DA", 0.3, position=(0.15, 0.12, 0.1), lit=False))
    output.write("Anim/Effects/EmojiPop", _pop_clip("Icon", 0.7, 0.5, 1.3))
    love.component("Animation", Clip="Anim/Effects/EmojiPop", PlayAutomatically=True)

    # Love fell a level: a grey-purple heart cracked in two, with a dark puff.
    hate = burst("Emoji_Hate", dict(color="#6E5A86", end_color="#3B2A4A00", count=10, lifetime=0.8, speed=1.4,
                                    size=0.3, end_size=0.55, angle=180, duration=0.3))
    icon = hate.child("Icon", scale=0.01)
    for side in (-1, 1):
        half = icon.add(heart(mats, f"Half{side}", "#7D6B96", 1.0, position=(0.06 * side, -0.03 * side, 0), lit=False))
        half.rotation = (0, 180, 14 * side)
    icon.mesh("Crack", "Box", mats.get("#3B2A4A", lit=False), position=(0, 0, -0.22), rotation=(0, 0, 20),
              scale=(0.06, 0.9, 0.02))
    hate.component("Animation", Clip="Anim/Effects/EmojiPop", PlayAutomatically=True)
    return out
