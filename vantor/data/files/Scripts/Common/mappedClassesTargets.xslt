<?xml version="1.0" encoding="UTF-8"?>
<!-- What the importers of mapped PHP classes settle over the merged "classes" pieces before the
     project is written, as the ORM settles it when it loads the mapping: the document comes back
     as it was but for

     - the mapped superclasses that the project's configuration names as a resource's model
       (`resource-model` elements of the configuration piece): each is an entity, with the
       configured table where its mapping names none;
     - the targets of associations and embedded objects that name no class mapped as an entity
       (an embeddable for an embedded object), such as an interface or an abstract class: the class
       the project's `resolve-target` entries name (resolve_target_entities, the last one read),
       else the one such class that extends or implements it (through parent classes and interfaces
       of interfaces; of two candidates where one extends the other, the parent); two or more
       leave the member out with a warning naming them;
     - for Doctrine2, the classes of discriminator map entries that name no class mapped as an
       entity: the class a `resolve-target` entry names, as Doctrine's resolved target listener
       replaces them; an entry without one stays as it is (the project's stylesheet warns).

     Parameter: label, the framework named in messages (MongoDbOdm: its members are references and
     embeds). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="no"/>

  <xsl:param name="label" select="'Doctrine2'"/>

  <xsl:key name="class" match="class" use="@name"/>
  <xsl:key name="declaration" match="class-declaration" use="@name"/>
  <xsl:key name="resolve-target" match="resolve-target" use="@interface"/>
  <xsl:key name="resource-model" match="resource-model" use="@class"/>

  <!-- The kind a class's mapping gives it once resource models are entities: entity, embeddable,
       mapped-superclass, or nothing for a class no mapping maps. -->
  <xsl:template name="effective-kind">
    <xsl:param name="name"/>
    <xsl:variable name="mapping" select="key('class', $name)[1]"/>
    <xsl:choose>
      <xsl:when test="$mapping/@kind = 'mapped-superclass' and key('resource-model', $name)">entity</xsl:when>
      <xsl:otherwise><xsl:value-of select="$mapping/@kind"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The targets to settle, each once: association targets that are no entity, embedded classes
       that are no embeddable. (Sorted runs, not a key's groups: a popular target's group would be
       copied for every member that names it.) -->
  <xsl:variable name="open-all-tree">
    <xsl:for-each select="//association[@target != '']">
      <xsl:variable name="target-kind">
        <xsl:call-template name="effective-kind"><xsl:with-param name="name" select="string(@target)"/></xsl:call-template>
      </xsl:variable>
      <xsl:if test="$target-kind != 'entity'"><open name="{@target}" kind="entity"/></xsl:if>
    </xsl:for-each>
    <xsl:for-each select="//embedded[@class != '']">
      <xsl:variable name="class-kind">
        <xsl:call-template name="effective-kind"><xsl:with-param name="name" select="string(@class)"/></xsl:call-template>
      </xsl:variable>
      <xsl:if test="$class-kind != 'embeddable'"><open name="{@class}" kind="embeddable"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="open-tree">
    <xsl:for-each select="exsl:node-set($open-all-tree)/open">
      <xsl:sort select="@kind"/>
      <xsl:sort select="@name"/>
      <xsl:copy-of select="."/>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="open" select="exsl:node-set($open-tree)/open[not(@name = preceding-sibling::open[1]/@name
                                    and @kind = preceding-sibling::open[1]/@kind)]"/>

  <!-- Every class mapped as an entity or an embeddable, with the names of all its ancestors
       (parent classes, interfaces and theirs) between blanks; made only when a target is open. -->
  <xsl:variable name="lineages-tree">
    <xsl:if test="$open">
      <xsl:for-each select="//class[generate-id() = generate-id(key('class', @name)[1])]">
        <xsl:variable name="lineage-kind">
          <xsl:call-template name="effective-kind"><xsl:with-param name="name" select="string(@name)"/></xsl:call-template>
        </xsl:variable>
        <xsl:if test="$lineage-kind = 'entity' or $lineage-kind = 'embeddable'">
          <lineage name="{@name}" kind="{$lineage-kind}">
            <xsl:attribute name="ancestors">
              <xsl:call-template name="ancestors">
                <xsl:with-param name="queue" select="concat(' ', @name, ' ')"/>
              </xsl:call-template>
            </xsl:attribute>
          </lineage>
        </xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:variable>
  <xsl:variable name="lineages" select="exsl:node-set($lineages-tree)/lineage"/>

  <!-- Breadth first over QUEUE (names between blanks): SEEN holds the names taken so far; each
       name adds its parent and its interfaces. A cycle of declarations ends where a name repeats. -->
  <xsl:template name="ancestors">
    <xsl:param name="queue"/>
    <xsl:param name="seen" select="' '"/>
    <xsl:param name="first" select="true()"/>
    <xsl:variable name="name" select="substring-before(substring($queue, 2), ' ')"/>
    <xsl:choose>
      <xsl:when test="$name = ''"><xsl:value-of select="$seen"/></xsl:when>
      <xsl:when test="contains($seen, concat(' ', $name, ' '))">
        <xsl:call-template name="ancestors">
          <xsl:with-param name="queue" select="substring($queue, string-length($name) + 2)"/>
          <xsl:with-param name="seen" select="$seen"/>
          <xsl:with-param name="first" select="false()"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="declared" select="key('declaration', $name)[1]"/>
        <xsl:variable name="parent" select="(key('class', $name)[1]/@extends | $declared/@extends)[1]"/>
        <xsl:variable name="next">
          <xsl:if test="$parent != ''"><xsl:value-of select="concat(' ', $parent)"/></xsl:if>
          <xsl:value-of select="concat(' ', normalize-space($declared/@implements))"/>
        </xsl:variable>
        <xsl:call-template name="ancestors">
          <xsl:with-param name="queue" select="concat(' ', normalize-space(concat(substring($queue, string-length($name) + 2), $next)), ' ')"/>
          <xsl:with-param name="seen" select="concat($seen, substring(concat($name, ' '), 1, 1000 * not($first)))"/>
          <xsl:with-param name="first" select="false()"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Each open target settled: to="CLASS", or the candidates in "candidates" when there are
       two or more, or nothing when none is found. -->
  <xsl:variable name="root" select="/"/>
  <xsl:variable name="settled-tree">
    <xsl:for-each select="$open">
      <xsl:variable name="settled-target" select="string(@name)"/>
      <xsl:variable name="settled-kind" select="string(@kind)"/>
      <xsl:variable name="configured">
        <xsl:for-each select="$root"><xsl:value-of select="key('resolve-target', $settled-target)[last()]/@class"/></xsl:for-each>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="string($configured) != ''">
          <settled name="{$settled-target}" kind="{$settled-kind}" to="{$configured}"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:variable name="all" select="$lineages[@kind = $settled-kind][contains(@ancestors, concat(' ', $settled-target, ' '))]"/>
          <!-- Of a candidate and one that extends it, the parent. -->
          <xsl:variable name="candidates-tree">
            <xsl:for-each select="$all">
              <xsl:variable name="own" select="string(@ancestors)"/>
              <xsl:if test="not($all[contains($own, concat(' ', @name, ' '))])"><candidate name="{@name}"/></xsl:if>
            </xsl:for-each>
          </xsl:variable>
          <xsl:variable name="candidates" select="exsl:node-set($candidates-tree)/candidate"/>
          <xsl:if test="$candidates">
            <settled name="{$settled-target}" kind="{$settled-kind}">
              <xsl:choose>
                <xsl:when test="count($candidates) = 1">
                  <xsl:attribute name="to"><xsl:value-of select="$candidates/@name"/></xsl:attribute>
                </xsl:when>
                <xsl:otherwise>
                  <xsl:attribute name="candidates">
                    <xsl:for-each select="$candidates">
                      <xsl:sort select="@name"/>
                      <xsl:if test="position() &gt; 1">, </xsl:if>
                      <xsl:value-of select="concat('[', @name, ']')"/>
                    </xsl:for-each>
                  </xsl:attribute>
                </xsl:otherwise>
              </xsl:choose>
            </settled>
          </xsl:if>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="settled" select="exsl:node-set($settled-tree)/settled"/>
  <xsl:variable name="settled-root" select="exsl:node-set($settled-tree)"/>
  <xsl:key name="settled" match="settled" use="concat(@kind, '|', @name)"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <!-- The document's root: the pieces, then the warnings of the members left out (naming the
       class and member, which the importer's checks may ask for). -->
  <xsl:template match="/*">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
      <xsl:for-each select="//association[@target = $settled[@candidates][@kind = 'entity']/@name]
                            | //embedded[@class = $settled[@candidates][@kind = 'embeddable']/@name]">
        <xsl:variable name="target" select="concat(self::association/@target, self::embedded/@class)"/>
        <xsl:variable name="member">
          <xsl:choose>
            <xsl:when test="$label = 'MongoDbOdm'"><xsl:value-of select="concat(substring('Reference', 1, 9 * boolean(self::association)), substring('Embed', 1, 5 * boolean(self::embedded)))"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="concat(substring('Association', 1, 11 * boolean(self::association)), substring('Embedded', 1, 8 * boolean(self::embedded)))"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <!-- Counted as what it leaves out: an owning side as an association (an owning many-to-many
             of Doctrine as a many-to-many relation), an inverse side as nothing, as it draws nothing
             of its own. -->
        <xsl:variable name="kind">
          <xsl:choose>
            <xsl:when test="self::embedded">embedded</xsl:when>
            <xsl:when test="@mapped-by or @repository-method or @kind = 'OneToMany'"/>
            <xsl:when test="@kind = 'ManyToMany'">many-to-many</xsl:when>
            <xsl:otherwise>association</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <warning of="{../@name}" member="{@name}">
          <xsl:if test="string($kind) != ''">
            <xsl:attribute name="kind"><xsl:value-of select="$kind"/></xsl:attribute>
          </xsl:if>
          <xsl:attribute name="text">
            <xsl:value-of select="concat('Warning: ', $member, ' [', ../@name, '::', @name, '] targets [', $target,
                                         '], which more than one ', $label, ' mapping could stand for (',
                                         $settled[@name = $target][@kind = concat(substring('entity', 1, 6 * boolean(current()/self::association)), substring('embeddable', 1, 10 * boolean(current()/self::embedded)))]/@candidates,
                                         '): left out (', ../@file)"/>
            <xsl:if test="string(@line) != ''"><xsl:value-of select="concat(':', @line)"/></xsl:if>
            <xsl:text>)</xsl:text>
          </xsl:attribute>
        </warning>
      </xsl:for-each>
    </xsl:copy>
  </xsl:template>

  <!-- A resource model: an entity, with the configured table where the mapping names none. -->
  <xsl:template match="class[@kind = 'mapped-superclass'][key('resource-model', @name)]">
    <xsl:copy>
      <xsl:apply-templates select="@*"/>
      <xsl:attribute name="kind">entity</xsl:attribute>
      <xsl:if test="not(@table) and key('resource-model', @name)[@table != '']">
        <xsl:attribute name="table"><xsl:value-of select="key('resource-model', @name)[@table != ''][1]/@table"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="node()"/>
    </xsl:copy>
  </xsl:template>

  <!-- A discriminator map entry resolved as a target (see above). -->
  <xsl:template match="class/discriminator-map[@class != '']">
    <xsl:variable name="entry-kind">
      <xsl:call-template name="effective-kind"><xsl:with-param name="name" select="string(@class)"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="configured" select="string(key('resolve-target', @class)[last()]/@class)"/>
    <xsl:copy>
      <xsl:apply-templates select="@*"/>
      <xsl:if test="$label = 'Doctrine2' and $entry-kind != 'entity' and $configured != ''">
        <xsl:attribute name="class"><xsl:value-of select="$configured"/></xsl:attribute>
        <xsl:attribute name="resolved-from"><xsl:value-of select="@class"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="node()"/>
    </xsl:copy>
  </xsl:template>

  <!-- A member's target settled; a member whose target more than one class could stand for is
       left out (the root warns). -->
  <xsl:template match="association | embedded">
    <xsl:variable name="member-kind" select="concat(substring('entity', 1, 6 * boolean(self::association)), substring('embeddable', 1, 10 * boolean(self::embedded)))"/>
    <xsl:variable name="member" select="."/>
    <!-- The settled entry of the member's target: "?" where it has candidates, else its class. -->
    <xsl:variable name="settling">
      <xsl:for-each select="$settled-root">
        <xsl:variable name="entries" select="key('settled', concat($member-kind, '|', $member/@target))
                                             | key('settled', concat($member-kind, '|', $member/self::embedded/@class))"/>
        <xsl:choose>
          <xsl:when test="$entries/@candidates">?</xsl:when>
          <xsl:otherwise><xsl:value-of select="$entries/@to"/></xsl:otherwise>
        </xsl:choose>
      </xsl:for-each>
    </xsl:variable>
    <xsl:if test="$settling != '?'">
      <xsl:copy>
        <xsl:apply-templates select="@*"/>
        <xsl:if test="$settling != ''">
          <xsl:attribute name="{concat(substring('target', 1, 6 * boolean(self::association)), substring('class', 1, 5 * boolean(self::embedded)))}">
            <xsl:value-of select="$settling"/>
          </xsl:attribute>
        </xsl:if>
        <xsl:apply-templates select="node()"/>
      </xsl:copy>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
