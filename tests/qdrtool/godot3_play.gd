# godot3_play.gd -- run by Godot 3 (godot3 --fixed-fps 60 -s) in a project
# that tests/qdrtool/godot3_test.cpp made: the project's recipe.gd adds a
# Sprite or an AnimatedSprite in its _ready, as the README's recipes do.
# The sprite is moved to POSITION; a Sprite is drawn at scale 1 and 2, and
# when it has a normal map, lit by a Light2D far above it and by one far
# below; an AnimatedSprite plays each of its animations until it comes round
# to its first frame again, each frame drawn saved as it first shows, then
# has each frame drawn at scale 2. Every drawn image goes to shots/, and
# what happened to played.txt, one fact a line:
#   position X Y
#   sprite FRAME
#   normal_map PATH              (then shots sprite_FRAME_above, _below)
#   animation NAME FRAMES SPEED LOOP
#   shown NAME FRAME TICK        (the tick of the first draw showing FRAME)
#   error WHY
extends SceneTree

const POSITION = Vector2(320, 400)
# The most ticks (1/60 s each) an animation may take to come round.
const MOST_TICKS = 3000
# How far above or below the sprite a light stands: far enough for its
# light to fall on every pixel from one direction.
const LIGHT_DISTANCE = 1000

var notes = File.new()


func _initialize():
	VisualServer.set_default_clear_color(Color(1, 0, 1))
	_play()


func _note(line):
	notes.store_line(line)


# The viewport's image as it was last drawn.
func _shot(name):
	var image = root.get_texture().get_data()
	image.flip_y()
	image.save_png("res://shots/" + name + ".png")


func _play():
	notes.open("res://played.txt", File.WRITE)
	Directory.new().make_dir("res://shots")
	var holder = Node2D.new()
	holder.set_script(load("res://recipe.gd"))
	root.add_child(holder)
	var sprite = null
	for child in holder.get_children():
		if child is Sprite or child is AnimatedSprite:
			sprite = child
	if sprite == null:
		_note("error the recipe adds no Sprite and no AnimatedSprite")
		_end()
		return
	sprite.position = POSITION
	_note("position %d %d" % [POSITION.x, POSITION.y])
	if sprite is Sprite:
		_note("sprite %d" % sprite.frame)
		for scale in [1, 2]:
			sprite.scale = Vector2(scale, scale)
			yield(VisualServer, "frame_post_draw")
			_shot("sprite_%d_x%d" % [sprite.frame, scale])
		if sprite.normal_map != null:
			_note("normal_map %s" % sprite.normal_map.resource_path)
			sprite.scale = Vector2(1, 1)
			for side in [["above", -LIGHT_DISTANCE], ["below", LIGHT_DISTANCE]]:
				var light = _light(sprite.position + Vector2(0, side[1]))
				yield(VisualServer, "frame_post_draw")
				_shot("sprite_%d_%s" % [sprite.frame, side[0]])
				root.remove_child(light)
				light.free()
		_end()
		return
	var frames = sprite.frames
	for name in frames.get_animation_names():
		var count = frames.get_frame_count(name)
		_note("animation %s %d %s %s" % [name, count, frames.get_animation_speed(name), frames.get_animation_loop(name)])
		sprite.scale = Vector2(1, 1)
		sprite.play(name)
		var last = -1
		var seen = {}
		for tick in range(MOST_TICKS):
			yield(VisualServer, "frame_post_draw")
			if sprite.frame == last:
				continue
			last = sprite.frame
			_note("shown %s %d %d" % [name, last, tick])
			if seen.has(last):
				break
			seen[last] = true
			_shot("%s_%d_x1" % [name, last])
		sprite.stop()
		sprite.scale = Vector2(2, 2)
		for k in range(count):
			sprite.frame = k
			yield(VisualServer, "frame_post_draw")
			_shot("%s_%d_x2" % [name, k])
	_end()


# A Light2D at the position whose plain white light reaches every pixel of
# the viewport alike, in the canvas's plane.
func _light(position):
	var white = Image.new()
	white.create(16, 16, false, Image.FORMAT_RGBA8)
	white.fill(Color(1, 1, 1))
	var texture = ImageTexture.new()
	texture.create_from_image(white, 0)
	var light = Light2D.new()
	light.texture = texture
	light.texture_scale = 400
	light.position = position
	root.add_child(light)
	return light


func _end():
	notes.close()
	quit()
