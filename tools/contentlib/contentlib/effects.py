"""Particle emitters with the look of the game's effects: short, bold, removing themselves."""


def particles(node, color, end_color=None, count=16, lifetime=0.7, speed=3.0, size=0.25, end_size=None,
              angle=60, radius=0.1, gravity=0.0, rate=0.0, duration=0.3, additive=False, destroy=True,
              loop=False, max_particles=200):
    """Adds a ParticleSystem to `node`. With `destroy` the node removes itself once the effect is over,
    so effects spawned by the game never pile up; lifetime + duration is what the player sees."""
    fields = {
        "Duration": duration, "Looping": loop, "PlayOnAwake": True, "StartLifetime": lifetime,
        "StartSpeed": speed, "StartSize": size, "EndSize": size if end_size is None else end_size,
        "StartColor": color, "EndColor": end_color or (color[:7] + "00"), "GravityModifier": gravity,
        "EmissionRate": rate, "BurstCount": count, "MaxParticles": max_particles, "ShapeAngle": angle,
        "ShapeRadius": radius, "Additive": additive,
        "StopAction": "Destroy" if destroy else "None",
    }
    node.component("ParticleSystem", **fields)
    return node
